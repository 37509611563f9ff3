// What the libretro core costs its frontend: one frame of the show stepped from outside (the
// hand-over to the show's thread and back, the monitor image read), one whole retro_run frame
// (with its conversion to XRGB8888), and loading a saved state, which replays the show.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "frontends/libretro/stepped_show.h"
#include "frontends/libretro/core_session.h"
#include "frontends/libretro/saved_state.h"
#include "program/resume_points.h"
#include "host/disk_files.h"

namespace {

constexpr pc::TimeOfDay kNoon{12, 0, 0, 0};
constexpr std::int64_t kInTheLoop = 500;

std::shared_ptr<const pc::HostFiles> Picture() {
  return std::make_shared<host::DiskFiles>(std::filesystem::path(INTRO_PICTURE).parent_path());
}

// One refresh of the loop per iteration, the host waiting for the show's thread each time.
void SteppedRefresh(benchmark::State& state) {
  libretro_core::SteppedShow show(Picture(), kNoon);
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
  libretro_core::SteppedShow show(Picture(), kNoon);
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

// The costliest state that passes every check with the shipped picture: the one whose replay is
// the longest, found by saving at every frame of the opening (its first stretch, the wave to the
// fade to white, holds the most refreshes without a resume point).
const StateBytes& LongestReplayState() {
  static const StateBytes longest = [] {
    auto session = NewSession();
    StateBytes best(libretro_core::CoreSession::StateBytes());
    StateBytes bytes(best.size());
    std::int64_t bestReplay = -1;
    for (int frame = 0; frame < 600; ++frame) {
      session->Save(bytes);
      libretro_core::SavedSession saved;
      if (!libretro_core::ReadState(bytes, saved) && !saved.endedAt &&
          saved.frame - saved.show.nextRefresh > bestReplay) {
        bestReplay = saved.frame - saved.show.nextRefresh;
        best = bytes;
      }
      session->Run({});
    }
    return best;
  }();
  return longest;
}

void LoadLongestReplay(benchmark::State& state) {
  const StateBytes& saved = LongestReplayState();
  auto session = NewSession();
  for (auto _ : state) {
    if (session->Load(saved)) state.SkipWithError("the state was refused");
  }
  libretro_core::SavedSession parsed;
  libretro_core::ReadState(saved, parsed);
  state.counters["refreshes_replayed"] = static_cast<double>(parsed.frame - parsed.show.nextRefresh);
}
BENCHMARK(LoadLongestReplay)->Unit(benchmark::kMicrosecond);

// The states a probe from outside found accepted before each field was held to its stretch, now
// each refused: what a refusal costs the frontend.
StateBytes Changed(std::int64_t frame, const std::function<void(libretro_core::SavedSession&)>& change) {
  libretro_core::SavedSession saved;
  libretro_core::ReadState(StateAt(frame), saved);
  change(saved);
  StateBytes bytes(libretro_core::CoreSession::StateBytes());
  libretro_core::WriteState(saved, bytes);
  return bytes;
}

const std::vector<StateBytes>& ProbedStates() {
  static const std::vector<StateBytes> states = [] {
    std::vector<StateBytes> made;
    made.push_back(Changed(kInTheLoop, [](auto& s) { s.show.show.scroller.textLine = 0; }));
    made.push_back([] {
      auto session = NewSession();
      StateBytes bytes(libretro_core::CoreSession::StateBytes());
      session->Save(bytes);
      libretro_core::SavedSession saved;
      libretro_core::ReadState(bytes, saved);
      saved.show.show.stretch = intro::Stretch{3};
      libretro_core::WriteState(saved, bytes);
      return bytes;
    }());
    made.push_back(Changed(100, [](auto& s) { s.frame = 3 + (std::int64_t{1} << 20); }));
    made.push_back(Changed(kInTheLoop, [](auto& s) { s.picture ^= 1; }));
    StateBytes longer = StateAt(kInTheLoop);
    longer.push_back(0);
    made.push_back(longer);
    // Within the bound of its stretch but past its end: refused as its show gets there.
    made.push_back(
        Changed(420, [](auto& s) { s.frame = s.show.nextRefresh + intro::LongestStretch(intro::Stretch::kFadeIn); }));
    return made;
  }();
  return states;
}

void RefuseProbedState(benchmark::State& state) {
  const StateBytes& probed = ProbedStates()[static_cast<std::size_t>(state.range(0))];
  auto session = NewSession();
  session->SkipTo(kInTheLoop);
  for (auto _ : state) {
    if (!session->Load(probed)) state.SkipWithError("the state was loaded");
  }
}
// 0: text line 0 in the loop, 1: a fresh show in stretch 3, 2: an opening state at frame
// 3 + 2^20, 3: another picture's state, 4: a buffer a byte longer; and 5: a state of the fade
// from white whose frame lies past that stretch's end, refused only when its show gets there.
BENCHMARK(RefuseProbedState)->ArgName("probe")->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
