// What the libretro core costs its frontend: one frame of the show stepped from outside (the
// hand-over to the show's thread and back, the monitor image read), one whole retro_run frame
// (with its conversion to XRGB8888), and loading a saved state, which replays the show.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "frontends/shared/stepped_show.h"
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

// States saved 10 s, 1 min, 1 h and 10 h into the show (the late ones made by running the show
// through at the machine's speed), saved and loaded again and again: what each step of a
// frontend's rewind or run-ahead costs there. Loading runs the show on from its last resume point
// to the saved frame, so it should cost the same at any of them.
constexpr std::int64_t kFramesPerSecond = 70;
constexpr std::int64_t kMomentsIn[] = {10 * kFramesPerSecond, 60 * kFramesPerSecond, 3600 * kFramesPerSecond,
                                       36000 * kFramesPerSecond};

using StateBytes = std::vector<std::uint8_t>;

std::unique_ptr<libretro_core::CoreSession> NewSession() {
  return std::make_unique<libretro_core::CoreSession>(Picture(), std::nullopt, [] { return kNoon; });
}

// Each moment's state made once (ten hours of show take seconds at the machine's speed), in a
// session of its own: one show plays at a time.
const StateBytes& StateAt(std::int64_t frame) {
  static std::map<std::int64_t, StateBytes> made;
  auto [at, isNew] = made.try_emplace(frame, StateBytes(libretro_core::CoreSession::StateBytes()));
  if (isNew) {
    auto session = NewSession();
    session->SkipTo(frame);
    session->Run({});
    session->Save(at->second);
  }
  return at->second;
}

void AtEachMoment(benchmark::internal::Benchmark* b) {
  b->ArgName("frame")->Unit(benchmark::kMicrosecond);
  for (const std::int64_t frame : kMomentsIn) b->Arg(frame);
}

void LoadState(benchmark::State& state) {
  const StateBytes& saved = StateAt(state.range(0));
  auto session = NewSession();
  for (auto _ : state) {
    if (session->Load(saved)) state.SkipWithError("the state was refused");
  }
}
BENCHMARK(LoadState)->Apply(AtEachMoment);

void SaveState(benchmark::State& state) {
  const StateBytes& saved = StateAt(state.range(0));
  auto session = NewSession();
  if (session->Load(saved)) state.SkipWithError("the state was refused");
  StateBytes out(saved.size());
  for (auto _ : state) benchmark::DoNotOptimize(session->Save(out));
}
BENCHMARK(SaveState)->Apply(AtEachMoment);

}  // namespace
