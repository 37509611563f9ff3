// A long run: 250,000 loop frames of the whole show on the real picture, with what must hold in
// every frame checked as each retrace wait returns (about 35 passes of the scroll text).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/picture_layout.h"
#include "program/show.h"
#include "pc/machine.h"
#include "support/picture_files.h"

namespace {

constexpr std::uint64_t kOpeningWaits = 445;
constexpr std::uint64_t kSoakFrames = 250'000;
constexpr std::uint64_t kFramesPerTextPass = 7098;
constexpr int kGuardOffset = 135 * 320;
constexpr int kStarRows = 35;
constexpr int kDotLaneFirstRow = 106, kDotLaneLastRow = 122;
constexpr int kDotWrap = 319;  // the dots run over x = 1 to 319

struct ScrollPosition {
  std::uint8_t textLine, textPos, glyphIndex, glyphColumn;
  bool operator==(const ScrollPosition&) const = default;
};

// Checks each loop frame as its wait returns; stops the show after the last one. Every check
// stops at its first failure, so a broken show reports once, not 250,000 times.
class SoakWatcher : public pc::MachineObserver {
 public:
  intro::ShowState* state = nullptr;
  std::uint64_t framesChecked = 0;
  std::string failure;

  void RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) override {
    if (wait <= kOpeningWaits) return;
    const std::uint64_t frame = wait - kOpeningWaits;
    if (failure.empty()) Check(machine, frame);
    ++framesChecked;
    if (frame >= kSoakFrames) machine.RequestStop("soaked");
  }

 private:
  void Fail(std::uint64_t frame, const std::string& what) { failure = "frame " + std::to_string(frame) + ": " + what; }

  void Check(pc::Machine& machine, std::uint64_t frame) {
    const pc::ScreenWindow& screen = machine.vga().Window();
    if (screen[kGuardOffset] != 0) return Fail(frame, "the guard pixel is not 0");
    CheckStars(screen, frame);
    CheckDots(screen, frame);
    CheckBands(machine.dac().Levels(), frame);
    CheckScrollPass(frame);
  }

  // 15 stars in rows 0-34; every lit pixel there is one of them, in its colour.
  void CheckStars(const pc::ScreenWindow& screen, std::uint64_t frame) {
    for (int n = 1; n <= intro::kStarCount; ++n) {
      const intro::Star& s = state->StarTable[n];
      if (s.y < 0 || s.y >= kStarRows || s.x < 0 || s.x >= 320) return Fail(frame, "a star outside rows 0-34");
      if (s.colour < intro::kSlowStarColour || s.colour > intro::kFastStarColour) return Fail(frame, "a star's colour");
    }
    for (int offset = 0; offset < kStarRows * 320; ++offset) {
      if (screen[offset] == 0) continue;
      bool star = false;
      for (int n = 1; n <= intro::kStarCount && !star; ++n) {
        const intro::Star& s = state->StarTable[n];
        star = s.y * 320 + s.x == offset && s.colour == screen[offset];
      }
      if (!star) return Fail(frame, "a lit pixel in rows 0-34 that is no star, at " + std::to_string(offset));
    }
  }

  // The 48 dots keep the logo's shape (their spacing, counted round the wrap) and each is on screen.
  void CheckDots(const pc::ScreenWindow& screen, std::uint64_t frame) {
    const auto& dots = state->DotTable;
    if (shape_.empty()) {
      for (int n = 1; n <= intro::kDotCount; ++n) shape_.push_back({Spacing(dots[n].x, dots[1].x), dots[n].y});
    }
    int lit = 0;
    for (int offset = kDotLaneFirstRow * 320; offset < (kDotLaneLastRow + 1) * 320; ++offset) {
      lit += screen[offset] == intro::kDotColour;
    }
    if (lit != intro::kDotCount) return Fail(frame, std::to_string(lit) + " dots on screen");
    for (int n = 1; n <= intro::kDotCount; ++n) {
      const intro::Dot& d = dots[n];
      if (Spacing(d.x, dots[1].x) != shape_[n - 1].first || d.y != shape_[n - 1].second)
        return Fail(frame, "the dot logo's shape");
      if (screen[d.y * 320 + d.x] != intro::kDotColour) return Fail(frame, "a dot missing from the screen");
    }
  }
  static int Spacing(int x, int first) { return ((x - first) % kDotWrap + kDotWrap) % kDotWrap; }

  // Each ring of greens has turned one place every third frame since the loop began.
  void CheckBands(const std::array<std::uint8_t, pc::kDacBytes>& dac, std::uint64_t frame) {
    if (frame == 1) {
      for (int i = intro::kFirstBandEntry; i <= intro::kLastBandEntry; ++i)
        greens_[i - intro::kFirstBandEntry] = dac[i * 3 + 1];
    }
    const std::uint64_t turns = (frame - 1) / 3;
    for (int i = intro::kFirstBandEntry; i <= intro::kLastBandEntry; ++i) {
      const int first = i < intro::kSecondBandEntry ? intro::kFirstBandEntry : intro::kSecondBandEntry;
      const auto place = static_cast<int>((i - first + turns) % intro::kBandLength);
      if (dac[i * 3] != 0 || dac[i * 3 + 2] != 0 || dac[i * 3 + 1] != greens_[first - intro::kFirstBandEntry + place]) {
        return Fail(frame, "band entry " + std::to_string(i));
      }
    }
  }

  // The scroll text is where it was one whole pass before. Frame 1 still sees the set-up's
  // position, which the text never comes back to; the passes run from frame 2.
  void CheckScrollPass(std::uint64_t frame) {
    if (frame == 1) return;
    const intro::ScrollerState& s = state->scroller;
    const ScrollPosition now{s.textLine, s.textPos, s.glyphIndex, s.glyphColumn};
    if (frame <= kFramesPerTextPass + 1) {
      pass_.push_back(now);
    } else if (!(pass_[(frame - 2) % kFramesPerTextPass] == now)) {
      Fail(frame, "the scroll text is not where it was a pass before");
    }
  }

  std::vector<std::pair<int, int>> shape_;
  std::array<std::uint8_t, 2 * intro::kBandLength> greens_{};
  std::vector<ScrollPosition> pass_;
};

TEST(Soak, TwoHundredFiftyThousandLoopFramesKeepEveryInvariant) {
  // Crosses midnight too.
  pc::Machine machine(testing_support::BuiltPictureFolder(), pc::MachineConfig{.startTime = {23, 59, 50, 0}});
  SoakWatcher watcher;
  machine.SetObserver(&watcher);
  intro::Show show(machine);
  watcher.state = &show.state();
  EXPECT_EQ(show.Run(), (intro::Outcome{intro::Outcome::Kind::kStopped, 0, "soaked"}));
  EXPECT_EQ(watcher.failure, "");
  EXPECT_EQ(watcher.framesChecked, kSoakFrames);
  EXPECT_EQ(machine.StandardOutputText(), "") << "no error stop on the way";
}

}  // namespace
