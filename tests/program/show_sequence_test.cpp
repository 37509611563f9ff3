// The opening's checkpoints, watched from inside one whole show on the real picture.
#include "program/show_sequence.h"

#include <gtest/gtest.h>

#include <optional>

#include "runtime/pcx_display.h"
#include "program/frame_loop.h"
#include "program/show.h"
#include "effects/scroller.h"
#include "support/machine_fixture.h"
#include "support/picture_files.h"

using intro::State;

namespace {

constexpr int kRow = 320;

// Watches the show: the screen after the first wave frame and at the first fade-in step, the
// state when the loop first looks at the keyboard, and ESC held once the loop runs.
class ShowWatcher : public pc::MachineObserver {
 public:
  void RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) override {
    if (wait == 1) afterFirstWaveFrame = machine.vga().Window();
    if (wait == 352) atFirstFadeInStep = machine.vga().Window();
    if (wait == 10 || wait == 200) {  // keys typed during the opening, ESC among them
      machine.ApplyKeyEvent({pc::KeyEvent::Kind::kDown, 0x01});
      machine.ApplyKeyEvent({pc::KeyEvent::Kind::kUp, 0x01});
      machine.ApplyKeyEvent({pc::KeyEvent::Kind::kDown, 0x48});
      machine.ApplyKeyEvent({pc::KeyEvent::Kind::kUp, 0x48});
    }
    if (wait == 446) {
      keystrokesAtFirstLoopWait = machine.keyboard().KeystrokesWaiting();
      machine.ApplyKeyEvent({pc::KeyEvent::Kind::kDown, 0x01});
    }
  }
  void KeyboardPolled(pc::Machine& machine) override {
    if (loopStart || machine.RetraceWaits() != 445) return;
    loopStart = LoopStart{intro::State().scroller, intro::State().cycleCounter, intro::State().dotToggle,
                          machine.vga().Read(43200)};
  }

  struct LoopStart {
    intro::ScrollerState scroller;
    std::uint8_t cycleCounter, dotToggle, guardPixel;
  };
  std::optional<pc::ScreenWindow> afterFirstWaveFrame, atFirstFadeInStep;
  std::optional<LoopStart> loopStart;
  int keystrokesAtFirstLoopWait = -1;
};

class ShowSequenceTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    // The picture as decoded on a machine of its own.
    Rebind({}, testing_support::BuiltPictureFolder());
    intro::ShowPcx(intro::PictureFile);
    picture_ = machine().vga().Window();
    Rebind({}, testing_support::BuiltPictureFolder());
  }

  pc::ScreenWindow picture_{};
};

TEST_F(ShowSequenceTest, TheOpeningReachesEachCheckpoint) {
  ShowWatcher watcher;
  machine().SetObserver(&watcher);
  int exitCode = -1;
  try {
    intro::RunIntro();
  } catch (const pc::ProgramEnd& end) {
    exitCode = end.exitCode;
  }
  machine().SetObserver(nullptr);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(machine().RetraceWaits(), 446u) << "445 in the opening and one loop frame";

  ASSERT_TRUE(watcher.afterFirstWaveFrame);
  for (int offset = 31 * kRow; offset < 200 * kRow; ++offset) {
    ASSERT_EQ((*watcher.afterFirstWaveFrame)[offset], 0) << "offset " << offset;
  }

  ASSERT_TRUE(watcher.atFirstFadeInStep);
  for (int offset = 0; offset < 200 * kRow; ++offset) {
    const bool fontStrip = offset >= 128 * kRow && offset < 135 * kRow;
    ASSERT_EQ((*watcher.atFirstFadeInStep)[offset], fontStrip ? 0 : picture_[offset]) << "offset " << offset;
  }

  ASSERT_TRUE(watcher.loopStart);
  EXPECT_EQ(watcher.loopStart->guardPixel, 0);
  const intro::ScrollerState& s = watcher.loopStart->scroller;
  EXPECT_EQ(s.textLine, 1);
  EXPECT_EQ(s.textPos, 0);
  EXPECT_EQ(s.glyphIndex, 0);
  EXPECT_EQ(s.glyphColumn, 9);
  EXPECT_EQ(watcher.loopStart->cycleCounter, 0);
  EXPECT_EQ(watcher.loopStart->dotToggle, 0);
  EXPECT_EQ(watcher.keystrokesAtFirstLoopWait, 0) << "keys typed during the opening never reach the loop";

  // The font came from the first drawing: glyph g, column c, row r at x 6(g-1)+c of row 127+r.
  for (int g = 1; g <= 53; ++g) {
    for (int c = 1; c <= 5; ++c) {
      for (int r = 1; r <= 7; ++r) {
        ASSERT_EQ(intro::State().FontStore[g][c][r], picture_[(127 + r) * kRow + 6 * (g - 1) + c]);
      }
    }
  }
}

}  // namespace
