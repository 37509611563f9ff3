/*
 * Drives the palette table through its two routes, the index and data ports and the video BIOS
 * block call, and reads the stored levels back directly or through the data port. Most tests first
 * fill the table with a known pattern, then change a few entries and check the neighbours as well.
 * A port access depends on state left by earlier ones: an index write picks the entry, and each
 * data access moves on by one component.
 */
#include "pc/dac.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "support/machine_fixture.h"

namespace {

using Levels = std::array<std::uint8_t, pc::kDacBytes>;

// A level for every component of every entry, so that a shifted or swapped entry shows.
std::uint8_t PatternLevel(int component) { return static_cast<std::uint8_t>((component * 7 + component / 3) % 64); }

class DacPortsTest : public testing_support::MachineTest {
 protected:
  void Out(std::uint16_t port, std::uint8_t v) { machine().Out(port, v); }
  std::uint8_t In(std::uint16_t port) { return machine().In(port); }
  const Levels& Table() { return machine().dac().Levels(); }
  // Entries lie three levels apart, so entry 250 is components 750 to 752.
  std::array<std::uint8_t, 3> Entry(int i) { return {Table()[i * 3], Table()[i * 3 + 1], Table()[i * 3 + 2]}; }

  void FillWithPattern() {
    // The index must be set before the data, since the writes carry on from wherever the last ones
    // stopped.
    Out(pc::kDacWriteIndexPort, 0);
    // The pattern stays below 64, so the six-bit mask on writes leaves it unchanged and it can be
    // compared directly.
    for (int i = 0; i < pc::kDacBytes; ++i) Out(pc::kDacDataPort, PatternLevel(i));
  }
};

TEST_F(DacPortsTest, WriteIndexZeroThen768ValuesFillsTheTableInOrder) {
  FillWithPattern();
  for (int i = 0; i < pc::kDacBytes; ++i) ASSERT_EQ(Table()[i], PatternLevel(i)) << "component " << i;
}

TEST_F(DacPortsTest, ReadIndexGivesThreeComponentsPerEntryFromThatEntryOn) {
  FillWithPattern();
  Out(pc::kDacReadIndexPort, 16);
  // Components 48 to 59 are entries 16 to 19. The index is set just once, so the reads must step
  // to the next entry by themselves.
  for (int i = 16 * 3; i < 20 * 3; ++i) EXPECT_EQ(In(pc::kDacDataPort), PatternLevel(i)) << "component " << i;
}

TEST_F(DacPortsTest, IndicesWrapFrom255To0) {
  Out(pc::kDacWriteIndexPort, 255);
  for (const std::uint8_t v : {1, 2, 3, 4, 5, 6}) Out(pc::kDacDataPort, v);
  EXPECT_EQ(Entry(255), (std::array<std::uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(Entry(0), (std::array<std::uint8_t, 3>{4, 5, 6}));

  Out(pc::kDacReadIndexPort, 255);
  for (const std::uint8_t v : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(In(pc::kDacDataPort), v);
}

// Bits 6 and 7 are dropped, not clamped: 0x40 becomes 0, where clamping would give 63.
TEST_F(DacPortsTest, OnlyTheLowSixBitsOfAWrittenLevelAreKept) {
  Out(pc::kDacWriteIndexPort, 9);
  Out(pc::kDacDataPort, 0xFF);
  Out(pc::kDacDataPort, 0x40);
  Out(pc::kDacDataPort, 0x7F);
  EXPECT_EQ(Entry(9), (std::array<std::uint8_t, 3>{0x3F, 0x00, 0x3F}));
}

// Reads and writes alternate here, so each side needs its own entry and its own place within the
// entry. A shared component counter would put 12 or 13 in the wrong place or return the wrong
// level.
TEST_F(DacPortsTest, ReadIndexAndWriteIndexAreSeparate) {
  FillWithPattern();
  Out(pc::kDacWriteIndexPort, 20);
  Out(pc::kDacDataPort, 11);
  Out(pc::kDacReadIndexPort, 10);  // mid-entry: the write goes on where it was
  EXPECT_EQ(In(pc::kDacDataPort), PatternLevel(30));
  Out(pc::kDacDataPort, 12);
  EXPECT_EQ(In(pc::kDacDataPort), PatternLevel(31));
  Out(pc::kDacDataPort, 13);
  EXPECT_EQ(In(pc::kDacDataPort), PatternLevel(32));
  EXPECT_EQ(Entry(20), (std::array<std::uint8_t, 3>{11, 12, 13}));
  EXPECT_EQ(Entry(10), (std::array<std::uint8_t, 3>{PatternLevel(30), PatternLevel(31), PatternLevel(32)}));
  // Entry 21 still holds the pattern, so the interleaved reads did not push the writes along.
  EXPECT_EQ(Entry(21), (std::array<std::uint8_t, 3>{PatternLevel(63), PatternLevel(64), PatternLevel(65)}));
}

TEST_F(DacPortsTest, SettingAWriteIndexStartsAFreshEntry) {
  Out(pc::kDacWriteIndexPort, 40);
  Out(pc::kDacDataPort, 1);  // an unfinished entry
  Out(pc::kDacWriteIndexPort, 41);
  for (const std::uint8_t v : {7, 8, 9}) Out(pc::kDacDataPort, v);
  EXPECT_EQ(Entry(41), (std::array<std::uint8_t, 3>{7, 8, 9}));
  // The single level was stored at once, without waiting for the other two components of its
  // entry.
  EXPECT_EQ(Table()[40 * 3], 1);
}

// BX is the first entry, CX the number of entries and ES:DX the table of three levels each. The
// last level, 0x7F, is masked to 0x3F just as a port write is.
TEST_F(DacPortsTest, BiosBlockSetLoadsTheEntriesFromBxOn) {
  FillWithPattern();
  const std::uint8_t table[] = {1, 2, 3, 4, 5, 6, 7, 8, 0x7F};
  machine().VideoBios({.ax = 0x1012, .bx = 250, .cx = 3, .esdx = table});
  // Entries 249 and 253 border the block and must keep the pattern, which catches a start or count
  // that is off by one.
  EXPECT_EQ(Entry(249), (std::array<std::uint8_t, 3>{PatternLevel(747), PatternLevel(748), PatternLevel(749)}));
  EXPECT_EQ(Entry(250), (std::array<std::uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(Entry(251), (std::array<std::uint8_t, 3>{4, 5, 6}));
  EXPECT_EQ(Entry(252), (std::array<std::uint8_t, 3>{7, 8, 0x3F}));
  EXPECT_EQ(Entry(253), (std::array<std::uint8_t, 3>{PatternLevel(759), PatternLevel(760), PatternLevel(761)}));
  EXPECT_EQ(trace().back(), "int10 1012");
}

TEST_F(DacPortsTest, BiosBlockSetPastEntry255GoesOnAtEntry0) {
  const std::uint8_t table[] = {1, 2, 3, 4, 5, 6};
  machine().VideoBios({.ax = 0x1012, .bx = 255, .cx = 2, .esdx = table});
  EXPECT_EQ(Entry(255), (std::array<std::uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(Entry(0), (std::array<std::uint8_t, 3>{4, 5, 6}));
}

TEST_F(DacPortsTest, ModeSet13hClearsTheWindowAndLoadsTheDefaultPalette) {
  FillWithPattern();
  // Both the window and the palette are made dirty first, so that the zeros and the default
  // colours can only come from the mode set.
  machine().vga().Fill(0, pc::kWindowBytes, 0x5A);
  machine().VideoBios({.ax = 0x0013});
  EXPECT_EQ(machine().vga().Mode(), pc::VideoMode::kGraphics320x200);
  const auto& window = machine().vga().Window();
  EXPECT_TRUE(std::all_of(window.begin(), window.end(), [](std::uint8_t b) { return b == 0; }));
  // A newly built Dac holds the default palette, so it serves as the expected table.
  EXPECT_EQ(Table(), pc::Dac{}.Levels());
  EXPECT_EQ(Entry(15), (std::array<std::uint8_t, 3>{63, 63, 63}));  // white, as on a real card
}

}  // namespace
