/*
 * Checks that intro::CycleBands turns two separate eight-entry rings of green levels, palette
 * entries 16-23 and 24-31, by one place per call. The fixture puts known levels in
 * State().GreenBand and a non-green colour in the DAC. The tests then compare both the table and
 * the DAC with the captured levels after a number of calls. One test also pins the exact order of
 * port writes.
 */
#include "effects/band_cycling.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "support/machine_fixture.h"

using intro::State;

namespace {

class BandCyclingTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // Sixteen different levels; red and blue of the band entries lit, to show they are cleared.
    for (int i = 16; i <= 31; ++i) {
      // All sixteen levels differ, so a level found in the wrong place tells which entry it came
      // from.
      captured_[i - 16] = static_cast<std::uint8_t>(2 * i + 1);  // 33 to 63
      State().GreenBand[i] = captured_[i - 16];
      const std::uint8_t triple[3] = {40, 50, 60};
      machine().dac().SetBlock(i, 1, triple);
    }
  }

  std::uint8_t Captured(int entry) const { return captured_[entry - 16]; }
  std::uint8_t DacLevel(int entry, int component) { return machine().dac().Levels()[3 * entry + component]; }

  std::array<std::uint8_t, 16> captured_{};
};

TEST_F(BandCyclingTest, EachRingTurnsOnePlaceTowardTheLowerEntriesPerCall) {
  for (int k = 1; k <= 8; ++k) {
    intro::CycleBands();
    for (int entry = 16; entry <= 31; ++entry) {
      const int first = entry < 24 ? 16 : 24;
      // The entry that the level came from, counted round its own ring. For k = 3, entry 21 gives
      // 16 + (5 + 3) % 8 = 16, while entry 24 gives 24 + (0 + 3) % 8 = 27.
      const int from = first + (entry - first + k) % 8;
      EXPECT_EQ(State().GreenBand[entry], Captured(from)) << "call " << k << ", entry " << entry;
      EXPECT_EQ(DacLevel(entry, 1), Captured(from)) << "call " << k << ", entry " << entry;
    }
  }
}

TEST_F(BandCyclingTest, EightCallsBringBothRingsBackToTheCapturedOrder) {
  for (int k = 1; k <= 8; ++k) intro::CycleBands();
  for (int entry = 16; entry <= 31; ++entry) EXPECT_EQ(State().GreenBand[entry], Captured(entry)) << "entry " << entry;
}

TEST_F(BandCyclingTest, ThreeCallsMoveTheLevelOfNineteenToSixteenAndThatOfSixteenToTwentyOne) {
  for (int k = 1; k <= 3; ++k) intro::CycleBands();
  EXPECT_EQ(State().GreenBand[16], Captured(19));
  EXPECT_EQ(State().GreenBand[21], Captured(16));
  EXPECT_EQ(State().GreenBand[24], Captured(27));
  EXPECT_EQ(State().GreenBand[29], Captured(24));
}

TEST_F(BandCyclingTest, NothingPassesBetweenTheRings) {
  intro::CycleBands();
  EXPECT_EQ(State().GreenBand[23], Captured(16)) << "not the level of 24";
  EXPECT_EQ(State().GreenBand[31], Captured(24)) << "not the level of 16";
}

TEST_F(BandCyclingTest, WritesPureGreensAsTheyAre) {
  intro::CycleBands();
  for (int entry = 16; entry <= 31; ++entry) {
    EXPECT_EQ(DacLevel(entry, 0), 0) << "red of " << entry;
    EXPECT_EQ(DacLevel(entry, 1), State().GreenBand[entry]) << "green of " << entry;
    EXPECT_EQ(DacLevel(entry, 2), 0) << "blue of " << entry;
  }
  const pc::Dac untouched;  // the palette a fresh machine starts with
  for (int p = 0; p < 3 * 256; ++p) {
    // Three bytes per entry, so bytes 48 to 95 belong to the bands and the rest must match a new
    // Dac.
    if (p < 3 * 16 || p >= 3 * 32) {
      EXPECT_EQ(machine().dac().Levels()[p], untouched.Levels()[p]) << "byte " << p;
    }
  }
}

TEST_F(BandCyclingTest, TraceIsOneFourByteWritePerEntryInOrder) {
  ClearTrace();
  intro::CycleBands();

  std::vector<std::string> expected;
  char line[16];
  for (int entry = 16; entry <= 31; ++entry) {
    std::snprintf(line, sizeof line, "out 3C8 %02X", entry);
    expected.emplace_back(line);
    expected.emplace_back("out 3C9 00");
    // Read after the call, so the expected green is the level already turned into this entry.
    std::snprintf(line, sizeof line, "out 3C9 %02X", State().GreenBand[entry]);
    expected.emplace_back(line);
    expected.emplace_back("out 3C9 00");
  }
  EXPECT_EQ(trace(), expected);
}

}  // namespace
