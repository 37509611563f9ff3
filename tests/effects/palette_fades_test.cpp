/*
 * Checks the palette capture and the two fades on a simulated VGA in two ways: by the DAC levels
 * at each retrace wait, and by the exact order of port accesses in the trace. The fixture loads a
 * known picture into the DAC, and each fade test captures it first, since the expected levels rest
 * on the palettes that the capture leaves in State. The single-fade tests then clear the trace, so
 * that it holds the fade alone. The levels worked out for the recorder check are handed on to the
 * trace check.
 */
#include "effects/palette_fades.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "effects/band_cycling.h"
#include "support/machine_fixture.h"

namespace {

using intro::PaletteTable;
using intro::State;
using Levels = std::array<std::uint8_t, 768>;

std::string Line(const char* format, unsigned value) {
  char line[24];
  std::snprintf(line, sizeof line, format, value);
  return line;
}

// The DAC as it stands when each retrace wait returns.
class DacRecorder : public pc::MachineObserver {
 public:
  void RetraceWaitReturned(pc::Machine& machine, std::uint64_t) override { levels.push_back(machine.dac().Levels()); }
  std::vector<Levels> levels;
};

class PaletteFadesTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    // 5 and 64 share no factor, so any 64 bytes in a row hold each level once: byte 0 gets 0, byte
    // 51 gets 255 % 64 = 63.
    MachineTest::SetUp();
    // Every level from 0 to 63 occurs, 0 and 63 among them.
    for (int p = 0; p < 768; ++p) picture_[p] = static_cast<std::uint8_t>(p * 5 % 64);
    machine().dac().SetBlock(0, 256, picture_.data());
    machine().SetObserver(&recorder_);
    ClearTrace();
  }
  // The recorder belongs to this class and is destroyed before the base part, so the machine must
  // let go of it first.
  void TearDown() override { machine().SetObserver(nullptr); }

  // The DAC after each of the 63 steps a fade recorded, against `level`(byte, step); returns the
  // expected levels, for ExpectFadeSteps.
  std::vector<Levels> ExpectRecordedSteps(const std::function<std::uint8_t(int, int)>& level) {
    std::vector<Levels> steps;
    for (int s = 1; s <= 63; ++s) {
      Levels expected{};
      for (int p = 0; p < 768; ++p) expected[p] = level(p, s);
      // Step s is at index s - 1. Nothing here checks the size, so callers first assert that 63
      // steps were recorded.
      EXPECT_EQ(recorder_.levels[s - 1], expected) << "step " << s;
      steps.push_back(expected);
    }
    return steps;
  }

  // Each step of a fade: one index write, the 768 levels the step leaves, then the retrace wait.
  void ExpectFadeSteps(const std::vector<Levels>& steps) {
    // One cursor runs through the whole trace, so an extra or absent access anywhere shifts all
    // that follows and is caught.
    std::size_t i = 0;
    const auto& t = trace();
    for (std::size_t s = 0; s < steps.size(); ++s) {
      const std::string label = "step " + std::to_string(s + 1);
      ASSERT_LT(i, t.size()) << label;
      ASSERT_EQ(t[i++], "out 3C8 00") << label;
      for (int p = 0; p < 768; ++p) {
        ASSERT_LT(i, t.size()) << label;
        ASSERT_EQ(t[i++], Line("out 3C9 %02X", steps[s][p])) << label << ", byte " << p;
      }
      while (i < t.size() && t[i] == "in 3DA 00") ++i;
      // The polls before the retrace may be none or many; after them two more entries must exist,
      // as both are read below.
      ASSERT_LT(i + 1, t.size()) << label;
      EXPECT_EQ(t[i++], "in 3DA 08") << label << " waits for the retrace bit";
      EXPECT_EQ(t[i++], Line("wait %u", static_cast<unsigned>(s + 1))) << label;
    }
    EXPECT_EQ(i, t.size()) << "nothing after the last step";
  }

  Levels picture_{};
  DacRecorder recorder_;
};

TEST_F(PaletteFadesTest, CapturePaletteReadsTheWholeTableThenTheTwoBands) {
  intro::CapturePalette();

  std::vector<std::string> expected{"out 3C7 00"};
  for (int p = 0; p < 768; ++p) expected.push_back(Line("in 3C9 %02X", picture_[p]));
  expected.emplace_back("out 3C7 10");
  // Entries 16 to 23 are bytes 48 to 71, read again after their own index write (hex 10 is 16);
  // entries 24 to 31 follow the same way.
  for (int p = 3 * 16; p < 3 * 24; ++p) expected.push_back(Line("in 3C9 %02X", picture_[p]));
  expected.emplace_back("out 3C7 18");
  for (int p = 3 * 24; p < 3 * 32; ++p) expected.push_back(Line("in 3C9 %02X", picture_[p]));
  EXPECT_EQ(trace(), expected);

  EXPECT_EQ(State().TargetPalette, picture_);
  EXPECT_EQ(State().WorkPalette, picture_);
  EXPECT_EQ(machine().dac().Levels(), picture_) << "reading changes nothing";
  // Green is the second byte of an entry: entry 16 takes byte 49, which is 245 % 64 = 53.
  for (int entry = 16; entry <= 31; ++entry)
    EXPECT_EQ(intro::State().GreenBand[entry], picture_[3 * entry + 1]) << entry;
}

TEST_F(PaletteFadesTest, FadeToWhiteRaisesEveryLevelOneStepPerRetraceUntil63) {
  intro::CapturePalette();
  ClearTrace();

  intro::FadeToWhite();

  ASSERT_EQ(recorder_.levels.size(), 63u);
  EXPECT_EQ(machine().RetraceWaits(), 63u);
  const std::vector<Levels> steps =
      ExpectRecordedSteps([&](int p, int s) { return static_cast<std::uint8_t>(std::min(63, picture_[p] + s)); });
  // A level of 0 (byte 0) is 62 a step before the end and reaches 63 at the last; 63 (byte 51)
  // never moves.
  EXPECT_EQ(recorder_.levels[61][0], 62);
  EXPECT_EQ(recorder_.levels[62][0], 63);
  for (const Levels& step : recorder_.levels) EXPECT_EQ(step[51], 63);
  EXPECT_TRUE(
      std::all_of(State().WorkPalette.begin(), State().WorkPalette.end(), [](std::uint8_t v) { return v == 63; }));
  EXPECT_EQ(State().TargetPalette, picture_) << "the target stays as read";
  ExpectFadeSteps(steps);
}

TEST_F(PaletteFadesTest, FadeFromWhiteLowersEachLevelToItsTargetAndNeverRaisesOne) {
  intro::CapturePalette();
  // From white, except that some bytes already stand at their target and some below it.
  State().WorkPalette.fill(63);
  // The second loop wins where both hit: byte 14 has target 6 and starts at 5, below it.
  for (int p = 0; p < 768; p += 7) State().WorkPalette[p] = State().TargetPalette[p];
  for (int p = 3; p < 768; p += 11) {
    if (State().TargetPalette[p] > 0) State().WorkPalette[p] = static_cast<std::uint8_t>(State().TargetPalette[p] - 1);
  }
  // A copy, because the fade changes WorkPalette while the expected levels count down from where
  // it began.
  const PaletteTable start = State().WorkPalette;
  ClearTrace();

  intro::FadeFromWhite();

  ASSERT_EQ(recorder_.levels.size(), 63u);
  EXPECT_EQ(machine().RetraceWaits(), 63u);
  const std::vector<Levels> steps = ExpectRecordedSteps([&](int p, int s) {
    return start[p] <= State().TargetPalette[p]
               ? start[p]
               : static_cast<std::uint8_t>(std::max<int>(State().TargetPalette[p], start[p] - s));
  });
  // Begins by comparing step 2 with step 1: before the fade the DAC still holds the picture, so
  // step 1 itself may raise levels.
  for (int s = 1; s < 63; ++s) {
    for (int p = 0; p < 768; ++p) {
      ASSERT_LE(recorder_.levels[s][p], recorder_.levels[s - 1][p]) << "step " << s + 1 << ", byte " << p;
    }
  }
  // Entry 64's red goes from 63 to a target of 0: it is 1 a step before the end.
  const int white = 192;
  ASSERT_EQ(start[white], 63);
  ASSERT_EQ(State().TargetPalette[white], 0);
  EXPECT_EQ(recorder_.levels[61][white], 1);
  EXPECT_EQ(recorder_.levels[62][white], 0);
  for (int p = 0; p < 768; ++p) {
    if (start[p] <= State().TargetPalette[p]) {
      EXPECT_EQ(State().WorkPalette[p], start[p]) << "byte " << p << " is never raised";
    } else {
      EXPECT_EQ(State().WorkPalette[p], State().TargetPalette[p]) << "byte " << p;
    }
  }
  ExpectFadeSteps(steps);
}

// The second fade starts from the work palette the first one left, all 63, so no level is below
// its target and every one lands on it; 63 + 63 steps give 126 waits.
TEST_F(PaletteFadesTest, TheRoundTripFromWhiteEndsOnTheTarget) {
  intro::CapturePalette();
  intro::FadeToWhite();
  intro::FadeFromWhite();

  EXPECT_EQ(State().WorkPalette, State().TargetPalette);
  EXPECT_EQ(machine().dac().Levels(), picture_);
  EXPECT_EQ(machine().RetraceWaits(), 126u);
}

}  // namespace
