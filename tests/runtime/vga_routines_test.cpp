/*
 * Tests the small VGA routines by what they do to the emulated hardware: the trace of port and
 * BIOS calls, and the state of screen, DAC and clock afterwards. The trace is compared as a whole,
 * so an extra or reordered access fails too. Time passes in the emulated clock, which lets the
 * retrace tests place a call exactly inside or outside a retrace.
 */
#include "runtime/vga_routines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/machine_fixture.h"

namespace {

using Trace = std::vector<std::string>;

class VgaRoutinesTest : public testing_support::MachineTest {
 protected:
  const pc::Clock& clock() { return machine().clock(); }
};

TEST_F(VgaRoutinesTest, PutPixelWritesOneByteAt320YPlusX) {
  struct Case {
    std::int16_t x, y;
    int offset;
  };
  // 199 * 320 + 319 is 63999. For x = -1 the offset wraps in 16 bits to 65535 instead of falling
  // before the window.
  const Case cases[] = {{0, 135, 43200}, {319, 199, 63999}, {0, 0, 0}, {5, 1, 325}, {-1, 0, 65535}};
  for (const Case& c : cases) {
    // A fresh window, so the count of 5Ch below covers this one call.
    Rebind({});
    intro::PutPixel(c.x, c.y, 0x5C);
    const auto& window = machine().vga().Window();
    EXPECT_EQ(window[c.offset], 0x5C) << c.x << "," << c.y;
    EXPECT_EQ(std::count(window.begin(), window.end(), 0x5C), 1) << c.x << "," << c.y;
    EXPECT_TRUE(trace().empty()) << "screen memory is no port traffic";
  }
}

TEST_F(VgaRoutinesTest, SetRGBWritesIndexThenRedGreenBlue) {
  intro::SetRGB(251, 31, 0, 63);
  EXPECT_EQ(trace(), (Trace{"out 3C8 FB", "out 3C9 1F", "out 3C9 00", "out 3C9 3F"}));

  // Reads the entry back: 3C7h selects it for reading, and three reads of 3C9h step through red,
  // green and blue.
  machine().Out(0x3C7, 251);
  EXPECT_EQ(machine().In(0x3C9), 31);
  EXPECT_EQ(machine().In(0x3C9), 0);
  EXPECT_EQ(machine().In(0x3C9), 63);
}

TEST_F(VgaRoutinesTest, WaitRetraceOutsideTheRetracePollsUntilTheBitIsSet) {
  intro::WaitRetrace();
  EXPECT_EQ(trace(), (Trace{"in 3DA 00", "in 3DA 08", "wait 1"}));
  EXPECT_TRUE(clock().InRetrace());
  EXPECT_EQ(clock().Refresh(), 0);
  EXPECT_EQ(machine().RetraceWaits(), 1u);
}

TEST_F(VgaRoutinesTest, WaitRetraceInsideTheRetraceReturnsAtOnce) {
  // Subtracting Now() puts the clock at the very start of that retrace, whatever time has already
  // passed.
  machine().Spend(pc::Clock::RetraceStart(2) - clock().Now());
  intro::WaitRetrace();
  EXPECT_EQ(trace(), (Trace{"in 3DA 08", "wait 1"}));
  EXPECT_EQ(clock().Refresh(), 2);
}

TEST_F(VgaRoutinesTest, TwoWaitsInARowReturnInTheSameRetrace) {
  intro::WaitRetrace();
  // The retrace bit is still set, so this returns after one read: two waits in a row do not make
  // two refreshes.
  intro::WaitRetrace();
  EXPECT_EQ(trace(), (Trace{"in 3DA 00", "in 3DA 08", "wait 1", "in 3DA 08", "wait 2"}));
  EXPECT_EQ(clock().Refresh(), 0);
  EXPECT_TRUE(clock().InRetrace());
}

TEST_F(VgaRoutinesTest, WaitAfterTheRetraceHasPassedWaitsForTheNextOne) {
  intro::WaitRetrace();
  // Without this the second wait would return within the first retrace. ClearTrace drops the lines
  // but not the wait count, hence "wait 2" below.
  machine().Spend(pc::Clock::RetraceLength());
  ClearTrace();
  intro::WaitRetrace();
  EXPECT_EQ(trace(), (Trace{"in 3DA 00", "in 3DA 08", "wait 2"}));
  EXPECT_EQ(clock().Refresh(), 1);
}

TEST_F(VgaRoutinesTest, ScreenOffAndOnSwitchTheRefreshThroughTheBios) {
  intro::ScreenOff();
  EXPECT_EQ(trace(), (Trace{"int10 1201"}));
  EXPECT_FALSE(machine().vga().RefreshOn());
  ClearTrace();
  intro::ScreenOn();
  EXPECT_EQ(trace(), (Trace{"int10 1200"}));
  EXPECT_TRUE(machine().vga().RefreshOn());
}

TEST_F(VgaRoutinesTest, PixelsAndColoursWrittenWhileTheRefreshIsOffAreKept) {
  intro::SetGraphMode();
  intro::ScreenOff();
  intro::PutPixel(10, 20, 7);
  intro::SetRGB(7, 1, 2, 3);
  intro::ScreenOn();
  EXPECT_EQ(Pixel(10, 20), 7);
  const auto& levels = machine().dac().Levels();
  // Three levels per entry, so colour 7 starts at 7 * 3 = 21.
  EXPECT_EQ(levels[21], 1);
  EXPECT_EQ(levels[22], 2);
  EXPECT_EQ(levels[23], 3);
}

TEST_F(VgaRoutinesTest, ModeSetsGoThroughTheBios) {
  intro::SetGraphMode();
  EXPECT_EQ(trace(), (Trace{"int10 0013"}));
  EXPECT_EQ(machine().vga().Mode(), pc::VideoMode::kGraphics320x200);
  ClearTrace();
  intro::SetTextMode();
  EXPECT_EQ(trace(), (Trace{"int10 0003"}));
  EXPECT_EQ(machine().vga().Mode(), pc::VideoMode::kText80x25);
}

}  // namespace
