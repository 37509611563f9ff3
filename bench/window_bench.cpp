// What the window pays per frame to turn the indexed screen into its 960x720 picture: the DAC
// to a colour table, and the stretch in each look (the argument: 0 sharp, 1 vga, 2 pixels), whole (after a resize) and
// as the frame loop really changes it (only what the show wrote and the rows whose colours turned).
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "frontends/shared/frame_colours.h"
#include "program/show.h"
#include "frontends/shared/frame_scaler.h"
#include "host/disk_files.h"
#include "pc/machine.h"

#ifndef INTRO_PICTURE
#define INTRO_PICTURE "boh_j.dat"  // run from the build folder
#endif

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 720;
constexpr std::uint64_t kFirstLoopWait = 446;
constexpr std::uint64_t kLoopFrames = 210;  // three seconds: every effect goes through its steps

struct Frame {
  frontend::IndexedFrame indices;
  std::array<std::uint8_t, pc::kDacBytes> levels;
  pc::RowSpans written;  // the card's note of what the show wrote since the frame before
};

// Plays the show up to a few seconds into its frame loop and keeps every displayed frame.
class FrameRecorder : public pc::MachineObserver {
 public:
  void RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) override {
    if (wait < kFirstLoopWait) return;
    Frame& f = frames.emplace_back();
    std::memcpy(f.indices.data(), machine.vga().Window().data(), f.indices.size());
    f.levels = machine.dac().Levels();
    f.written = machine.vga().Changes().Take();
    if (frames.size() == kLoopFrames) machine.RequestStop("enough frames");
  }
  std::vector<Frame> frames;
};

const std::vector<Frame>& LoopFrames() {
  static const std::vector<Frame> frames = [] {
    // The show opens its picture in the folder the build put it in.
    const auto machine = std::make_unique<pc::Machine>(
        std::make_shared<host::DiskFiles>(std::filesystem::path(INTRO_PICTURE).parent_path()));
    FrameRecorder recorder;
    machine->SetObserver(&recorder);
    intro::Show(*machine).Run();
    return recorder.frames;
  }();
  return frames;
}

// The colour table as the window builds it, in the XRGB layout of an X11 window surface.
frontend::ColourTable ColoursOf(const std::array<std::uint8_t, pc::kDacBytes>& levels) {
  pc::Dac dac;
  dac.SetBlock(0, pc::kDacEntries, levels.data());
  const frontend::Palette8 palette = frontend::PaletteAs8Bit(dac);
  frontend::ColourTable colours;
  for (int i = 0; i < pc::kDacEntries; ++i) {
    colours[i] = std::uint32_t{palette[i].r} << 16 | std::uint32_t{palette[i].g} << 8 | palette[i].b;
  }
  return colours;
}

bool HaveFrames(benchmark::State& state, const std::vector<Frame>& frames) {
  if (frames.empty()) state.SkipWithError("the show did not reach its frame loop (is boh_j.dat there?)");
  return !frames.empty();
}

struct Surface {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight);
  frontend::PixelTarget target{pixels.data(), kWidth, kWidth, kHeight};
};

void FullRedraw(benchmark::State& state) {
  const std::vector<Frame>& frames = LoopFrames();
  if (!HaveFrames(state, frames)) return;
  Surface surface;
  frontend::FrameScaler scaler(frontend::kLooks[static_cast<std::size_t>(state.range(0))]);
  std::size_t i = 0;
  for (auto _ : state) {
    const Frame& f = frames[i++ % frames.size()];
    const frontend::ColourTable colours = ColoursOf(f.levels);
    scaler.Invalidate();
    benchmark::DoNotOptimize(scaler.Draw(f.indices.data(), colours, surface.target, 0, f.written).data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FullRedraw)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Frame after frame of the loop, as presented: the colour table rebuilt only when the DAC
// changed, and only the written spans and the rows whose colours turned drawn. Reports the
// pixels and the update areas a frame sends.
void LoopFrameChangedRows(benchmark::State& state) {
  const std::vector<Frame>& frames = LoopFrames();
  if (!HaveFrames(state, frames)) return;
  Surface surface;
  frontend::FrameScaler scaler(frontend::kLooks[static_cast<std::size_t>(state.range(0))]);
  frontend::ColourTable colours = ColoursOf(frames[0].levels);
  const std::array<std::uint8_t, pc::kDacBytes>* levels = &frames[0].levels;
  scaler.Draw(frames[0].indices.data(), colours, surface.target, 0, frames[0].written);
  // The show draws into one screen window between frames, so the window sees it warm in cache.
  frontend::IndexedFrame screen = frames[0].indices;
  std::size_t i = 1;
  std::int64_t pixelsDrawn = 0;
  std::int64_t areas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Frame& f = frames[i++ % frames.size()];
    screen = f.indices;
    state.ResumeTiming();
    if (f.levels != *levels) {
      colours = ColoursOf(f.levels);
      levels = &f.levels;
    }
    for (const frontend::Area& a : scaler.Draw(screen.data(), colours, surface.target, 0, f.written)) {
      pixelsDrawn += std::int64_t{a.width} * a.height;
      ++areas;
    }
    benchmark::ClobberMemory();
  }
  state.counters["pixels_drawn_per_frame"] =
      benchmark::Counter(static_cast<double>(pixelsDrawn), benchmark::Counter::kAvgIterations);
  state.counters["areas_per_frame"] =
      benchmark::Counter(static_cast<double>(areas), benchmark::Counter::kAvgIterations);
}
BENCHMARK(LoopFrameChangedRows)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
