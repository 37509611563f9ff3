/*
 * Runs the show's frame loop under a harness that applies key events and takes a snapshot as each
 * retrace wait returns. The tests then read the snapshots, the port trace and the wait count to
 * establish which frame did what, and how the loop ends: by ESC, by Ctrl-Break or by the harness's
 * stop. Frames count from 1, and snapshots[k - 1] belongs to the wait of frame k, so work done
 * after that wait appears one snapshot later.
 */
#include "program/frame_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/random.h"
#include "program/loop_harness.h"
#include "program/show_sequence.h"
#include "support/machine_fixture.h"

namespace {

using pc::KeyEvent;
using testing_support::LoopHarness;
using Kind = pc::KeyEvent::Kind;

// Scan codes of the keys going down; the release events below carry the same code with Kind::kUp.
constexpr std::uint8_t kEsc = 0x01;
constexpr std::uint8_t kEnter = 0x1C;
constexpr std::uint8_t kA = 0x1E;
constexpr std::uint8_t kC = 0x2E;
constexpr std::uint8_t kCtrl = 0x1D;
constexpr std::uint8_t kUpArrow = 0x48;

class FrameLoopTest : public testing_support::MachineTest {
 protected:
  // The state the show sequence leaves for the loop, with stars and dots on screen.
  void SetUp() override {
    MachineTest::SetUp();
    // A fixed seed, set before the preparation that may draw on it, keeps the starting state the
    // same in every run.
    intro::State().randSeed = 12345;
    intro::PrepareLoop();
    // Drops what the preparation logged, because the tests count waits and port reads from the
    // start of the loop.
    ClearTrace();
  }

  // Frames (from 1) in which `changed` sees a difference between the snapshots around them.
  template <typename Changed>
  static std::vector<int> FramesWhere(const LoopHarness& h, Changed changed) {
    std::vector<int> frames;
    // Snapshots k - 1 and k enclose the work frame k does after its wait, so a difference between
    // them is credited to frame k.
    for (std::size_t k = 1; k < h.snapshots.size(); ++k) {
      if (changed(h.snapshots[k - 1], h.snapshots[k])) frames.push_back(static_cast<int>(k));
    }
    return frames;
  }

  // Frames in which the bands turned: their palette writes stand between two waits.
  std::vector<int> FramesWithBandWrites() const {
    std::vector<int> frames;
    int frame = 1;
    for (const std::string& line : trace()) {
      // Lines before the first wait count as frame 1, and those between waits 3 and 4 as frame 4.
      if (line.rfind("wait ", 0) == 0) ++frame;
      // The trace is in hex: this selects colour 16 for writing at the DAC, and one such line
      // stands for one turn.
      if (line == "out 3C8 10") frames.push_back(frame);
    }
    return frames;
  }
};

TEST_F(FrameLoopTest, WorkTakesEffectInItsCadence) {
  LoopHarness h(machine());
  // Fourteen snapshots give thirteen comparisons, so frame 13 is the last whose work can be seen.
  // The stop comes as wait 14 returns, before that frame reads the keyboard port, hence 13 reads
  // below.
  h.StopAfter(14);
  EXPECT_TRUE(h.Run().stopped());

  // A frame's post-wait work shows in the snapshot of the next frame's wait.
  EXPECT_THAT(FramesWithBandWrites(), testing::ElementsAre(4, 7, 10, 13));
  EXPECT_THAT(FramesWhere(h, [](auto& a, auto& b) { return a.firstDotX != b.firstDotX; }),
              testing::ElementsAre(2, 4, 6, 8, 10, 12));
  EXPECT_THAT(FramesWhere(h, [](auto& a, auto& b) { return a.scroller.textPos != b.scroller.textPos; }),
              testing::ElementsAre(1, 7, 13));
  EXPECT_EQ(h.snapshots[0].scroller.glyphColumn, 9) << "frame 1 waits before it fetches";
  EXPECT_EQ(h.snapshots[1].scroller.textPos, 1) << "frame 1 fetched the first character";
  EXPECT_EQ(std::count_if(trace().begin(), trace().end(), [](auto& l) { return l.rfind("in 060", 0) == 0; }), 13)
      << "the keyboard port is read once a frame, after the frame's work";
}

struct ExitCase {
  const char* what;
  std::vector<std::pair<std::uint64_t, KeyEvent>> keys;
  std::optional<std::uint64_t> endsAfterFrame;  // nothing: still running after frame 12
};

class FrameLoopExitTest : public FrameLoopTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(FrameLoopExitTest, EndsOnlyWhileEscIsTheLastKeyDown) {
  LoopHarness h(machine());
  // Events given for the same wait are applied in the order they were added, which the
  // press-then-release cases depend on.
  for (const auto& [wait, e] : GetParam().keys) h.At(wait, e);
  h.StopAfter(12);
  if (GetParam().endsAfterFrame) {
    EXPECT_EQ(h.Run().kind, intro::Outcome::Kind::kReturned);
    // One wait per frame makes the wait count the number of the frame the loop ended in.
    EXPECT_EQ(machine().RetraceWaits(), *GetParam().endsAfterFrame);
    EXPECT_FALSE(machine().console().KeyAvailable()) << "the loop drains the buffer when it returns";
  } else {
    EXPECT_TRUE(h.Run().stopped());
  }
}

// What counts is the last key event when a frame tests the port. Down and up at wait 3 leave the
// release there, so the loop goes on; with the release at wait 4, frame 3 still sees ESC down and
// the loop ends before the release is applied.
INSTANTIATE_TEST_SUITE_P(
    Keys, FrameLoopExitTest,
    testing::Values(
        ExitCase{"esc held", {{1, {Kind::kDown, kEsc}}}, 1},
        ExitCase{"esc goes down later", {{5, {Kind::kDown, kEsc}}}, 5},
        ExitCase{"esc pressed and released between two tests", {{3, {Kind::kDown, kEsc}}, {3, {Kind::kUp, kEsc}}}, {}},
        ExitCase{"esc followed by another key", {{3, {Kind::kDown, kEsc}}, {3, {Kind::kDown, kA}}}, {}},
        ExitCase{"esc released in a later frame", {{3, {Kind::kDown, kEsc}}, {4, {Kind::kUp, kEsc}}}, 3},
        ExitCase{"another key held", {{2, {Kind::kDown, kEnter}}}, {}},
        ExitCase{"typematic esc after another key", {{2, {Kind::kDown, kA}}, {2, {Kind::kDown, kEsc}}}, 2}),
    [](const auto& testCase) {
      // Test names may not contain spaces.
      std::string name = testCase.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(FrameLoopTest, EscHeldWhenTheLoopStartsLetsOneFrameRun) {
  machine().ApplyKeyEvent({Kind::kDown, kEsc});
  LoopHarness h(machine());
  EXPECT_EQ(h.Run().kind, intro::Outcome::Kind::kReturned);
  // ESC is tested after the frame's work, so a key already down cannot prevent the first frame.
  EXPECT_EQ(machine().RetraceWaits(), 1u);
}

TEST_F(FrameLoopTest, ReadsOneCharacterAFrameAndAnExtendedKeyTakesTwo) {
  for (const std::uint8_t make : {kA, kUpArrow, kEnter}) {
    machine().ApplyKeyEvent({Kind::kDown, make});
    // Releasing the keys leaves the keystrokes in the buffer.
    machine().ApplyKeyEvent({Kind::kUp, make});
  }
  // Typed keys: "a", then up (0 and 48h), then enter: four reads, one a frame.
  LoopHarness h(machine());
  h.StopAfter(6);
  EXPECT_TRUE(h.Run().stopped());
  std::vector<int> waiting;
  for (const auto& s : h.snapshots) waiting.push_back(s.keystrokesWaiting);
  // Frame 1 reads "a" before its wait, leaving 2. Frame 2 takes the 0 of the arrow key, which
  // already lowers the count to 1; frame 3 takes its 48h, so the count stays; frame 4 takes enter.
  EXPECT_THAT(waiting, testing::ElementsAre(2, 1, 1, 0, 0, 0));
}

TEST_F(FrameLoopTest, CtrlCIsAnOrdinaryKey) {
  LoopHarness h(machine());
  h.At(2, {Kind::kDown, kCtrl});
  h.At(2, {Kind::kDown, kC});
  h.At(2, {Kind::kUp, kC});
  h.At(2, {Kind::kUp, kCtrl});
  h.StopAfter(6);
  EXPECT_TRUE(h.Run().stopped());
  // The keystroke was read like others, and no ^C was written.
  EXPECT_EQ(h.snapshots.back().keystrokesWaiting, 0);
  EXPECT_EQ(machine().StandardOutputText(), "");
}

TEST_F(FrameLoopTest, CtrlBreakEndsTheProgramAtTheNextCharacterRead) {
  LoopHarness h(machine());
  h.At(3, {Kind::kCtrlBreak, 0});
  h.StopAfter(12);
  // Compares the whole outcome: ended rather than returned, exit code 255, and an empty last
  // field.
  EXPECT_EQ(h.Run(), (intro::Outcome{intro::Outcome::Kind::kEnded, 255, {}}));
  EXPECT_EQ(machine().RetraceWaits(), 3u) << "frame 4 reads the break and ends there";
  EXPECT_EQ(machine().StandardOutputText(), "^C\r\n");
}

TEST_F(FrameLoopTest, DrainKeyboardEmptiesTheBuffer) {
  // The arrow key is in the list because it takes two character reads, so draining must also
  // consume its second half.
  for (const std::uint8_t make : {kA, kUpArrow, kEnter, kA}) machine().ApplyKeyEvent({Kind::kDown, make});
  intro::DrainKeyboard();
  EXPECT_FALSE(machine().console().KeyAvailable());
}

}  // namespace
