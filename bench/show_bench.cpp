// How fast the show runs on the emulated PC with no window: loop frames and picture decoding.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "program/show.h"
#include "runtime/pcx_display.h"
#include "runtime/random.h"
#include "program/frame_loop.h"
#include "program/show_sequence.h"
#include "effects/current_point.h"
#include "effects/scroller.h"
#include "pc/machine.h"
#include "host/memory_files.h"

namespace {

// Holds ESC down once `frames` loop frames have waited, and lets go when the loop is over.
class EscAfter : public pc::MachineObserver {
 public:
  explicit EscAfter(std::uint64_t frames) : frames_(frames) {}
  // Call before each run of the loop: ESC is still down from the run before, and the target is
  // counted from the waits already made. With 5000 waits behind it and frames_ at 1000, stopAt_
  // becomes 6000.
  void Arm(pc::Machine& machine) {
    machine.ApplyKeyEvent({pc::KeyEvent::Kind::kUp, pc::scan::kEsc});
    stopAt_ = machine.RetraceWaits() + frames_;
  }
  void RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) override {
    // Equality sends the key press at one wait only; the key then stays down until the next Arm.
    if (wait == stopAt_) machine.ApplyKeyEvent({pc::KeyEvent::Kind::kDown, pc::scan::kEsc});
  }

 private:
  std::uint64_t frames_;
  std::uint64_t stopAt_ = 0;
};

void LoopFrames(benchmark::State& state) {
  constexpr std::uint64_t kFramesPerRun = 1000;
  const auto owned = std::make_unique<pc::Machine>(std::make_shared<host::MemoryFiles>());
  pc::Machine& machine = *owned;
  intro::Show show(machine);
  EscAfter esc(kFramesPerRun);
  machine.SetObserver(&esc);
  // A fixed seed starts each benchmark run from the same random state, so timings can be compared.
  intro::State().randSeed = 1;
  intro::PrepareLoop();
  for (auto _ : state) {
    esc.Arm(machine);
    intro::RunFrameLoop();
  }
  // The rate is frames per iteration times iterations over elapsed time: 1000 frames in 2 ms would
  // read 500,000.
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(kFramesPerRun), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(LoopFrames)->Unit(benchmark::kMicrosecond);

void DecodePicture(benchmark::State& state) {
  std::ifstream in(INTRO_PICTURE, std::ios::binary);
  std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  // Zero-fills a shorter file up to the size DecodePcx may read. With no file, the all-zero header
  // decodes as a picture of 1x1.
  bytes.resize(intro::kPcxBufferSize);
  const auto owned = std::make_unique<pc::Machine>(std::make_shared<host::MemoryFiles>());
  pc::Machine& machine = *owned;
  intro::Show show(machine);
  // Points into bytes, which must not be resized from here on.
  const intro::PcxBuffer buffer{bytes.data()};
  for (auto _ : state) {
    intro::DecodePcx(0, 0, buffer);
    benchmark::DoNotOptimize(machine.vga().Window().data());
  }
}
BENCHMARK(DecodePicture)->Unit(benchmark::kMicrosecond);

}  // namespace
