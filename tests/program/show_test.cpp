#include "program/show.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "pc/machine.h"
#include "host/memory_files.h"
#include "support/picture_files.h"

namespace {

// The screen and the DAC at a few waits across the opening and the loop, and ESC after the
// first loop frame so the show ends on its own.
class Frames : public pc::MachineObserver {
 public:
  void RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) override {
    if (wait == 446) machine.ApplyKeyEvent({pc::KeyEvent::Kind::kDown, pc::scan::kEsc});
    if (wait == 1 || wait == 300 || wait == 400 || wait == 446) {
      seen[wait] = {machine.vga().Window(), machine.dac().Levels()};
    }
  }
  std::map<std::uint64_t, std::pair<pc::ScreenWindow, std::array<std::uint8_t, pc::kDacBytes>>> seen;
};

class ShowTest : public ::testing::Test {
 protected:
  // One whole run on a machine of its own, started at the same time of day every time.
  static std::unique_ptr<Frames> PlayOnce(int& exitCode, std::uint8_t& textLineAtEnd) {
    auto machine = std::make_unique<pc::Machine>(testing_support::BuiltPictureFolder(),
                                                 pc::MachineConfig{.startTime = {12, 34, 56, 78}});
    auto frames = std::make_unique<Frames>();
    machine->SetObserver(frames.get());
    intro::Show show(*machine);
    exitCode = show.Run().exitCode;
    textLineAtEnd = show.state().scroller.textLine;
    return frames;
  }
};

TEST_F(ShowTest, ASecondShowInTheSameProcessPlaysTheSameFrames) {
  int firstExit = -1, secondExit = -1;
  std::uint8_t firstLine = 0, secondLine = 0;
  const auto first = PlayOnce(firstExit, firstLine);
  const auto second = PlayOnce(secondExit, secondLine);
  EXPECT_EQ(firstExit, 0);
  EXPECT_EQ(secondExit, 0);
  EXPECT_EQ(firstLine, secondLine);
  ASSERT_EQ(first->seen.size(), 4u);
  for (const auto& [wait, frame] : first->seen) {
    ASSERT_TRUE(second->seen.count(wait)) << "wait " << wait;
    EXPECT_TRUE(frame.first == second->seen.at(wait).first) << "screen at wait " << wait;
    EXPECT_TRUE(frame.second == second->seen.at(wait).second) << "DAC at wait " << wait;
  }
}

TEST_F(ShowTest, EachShowStartsFromAFreshState) {
  auto machine = std::make_unique<pc::Machine>(std::make_shared<host::MemoryFiles>());
  {
    intro::Show show(*machine);
    intro::State().scroller.textLine = 7;
    intro::State().StarTable[3].x = 99;
    intro::State().ioResult = 2;
  }
  intro::Show next(*machine);
  EXPECT_EQ(&intro::State(), &next.state());
  EXPECT_EQ(next.state().scroller.textLine, 0);
  EXPECT_EQ(next.state().StarTable[3].x, 0);
  EXPECT_EQ(next.state().ioResult, 0);
}

// Misuse by a front end or a test is stopped with a line in every build type, not left to
// whatever a null or shared state would do.
TEST(ShowBindingDeathTest, ASecondShowWhileOneIsPlayingEndsWithAMessage) {
  auto machine = std::make_unique<pc::Machine>(std::make_shared<host::MemoryFiles>());
  intro::Show first(*machine);
  EXPECT_DEATH(intro::Show second(*machine), "internal error: a second show was started while one is playing");
}

TEST(ShowBindingDeathTest, ARoutineWithNoShowPlayingEndsWithAMessage) {
  EXPECT_DEATH(intro::State(), "internal error: a show routine ran with no show playing");
}

}  // namespace
