// What the libretro core costs its frontend: one frame of the show stepped from outside (the
// hand-over to the show's thread and back, the monitor image read), one whole retro_run frame
// (with its conversion to XRGB8888), and loading a saved state, which replays the show.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "frontends/core/stepped_show.h"
#include "frontends/libretro/core_session.h"
#include "host/disk_files.h"

namespace {

constexpr pc::TimeOfDay kNoon{12, 0, 0, 0};
constexpr std::int64_t kInTheLoop = 500;

std::shared_ptr<const pc::HostFiles> Picture() {
  return std::make_shared<host::DiskFiles>(std::filesystem::path(INTRO_PICTURE).parent_path());
}

// One refresh of the loop per iteration, the host waiting for the show's thread each time.
void SteppedRefresh(benchmark::State& state) {
  frontend::SteppedShow show(Picture(), kNoon);
  std::int64_t refresh = kInTheLoop;
  show.RunUntil(refresh);
  for (auto _ : state) {
    show.RunUntil(++refresh);
    benchmark::DoNotOptimize(show.image().pixels.data());
  }
}
BENCHMARK(SteppedRefresh)->Unit(benchmark::kMicrosecond);

// The same refreshes run through at the machine's speed, with no hand-over between them.
void RefreshesInOneRun(benchmark::State& state) {
  constexpr std::int64_t kRefreshes = 1000;
  frontend::SteppedShow show(Picture(), kNoon);
  std::int64_t refresh = kInTheLoop;
  show.RunUntil(refresh);
  for (auto _ : state) show.RunUntil(refresh += kRefreshes);
  state.counters["refreshes_per_second"] =
      benchmark::Counter(static_cast<double>(kRefreshes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(RefreshesInOneRun)->Unit(benchmark::kMicrosecond);

void RetroRunFrame(benchmark::State& state) {
  auto session = std::make_unique<libretro_core::CoreSession>(Picture(), std::nullopt, [] { return kNoon; });
  for (std::int64_t k = 0; k < kInTheLoop; ++k) session->Run({});
  for (auto _ : state) benchmark::DoNotOptimize(session->Run({}).pixels);
}
BENCHMARK(RetroRunFrame)->Unit(benchmark::kMicrosecond);

// A state saved a minute into the show (4,205 refreshes), loaded again and again: what each step
// of a frontend's rewind costs there.
void LoadStateAMinuteIn(benchmark::State& state) {
  auto session = std::make_unique<libretro_core::CoreSession>(Picture(), std::nullopt, [] { return kNoon; });
  for (int k = 0; k < 4205; ++k) session->Run({});
  std::vector<std::uint8_t> saved(libretro_core::CoreSession::StateBytes());
  session->Save(saved);
  for (auto _ : state) session->Load(saved);
}
BENCHMARK(LoadStateAMinuteIn)->Unit(benchmark::kMillisecond);

}  // namespace
