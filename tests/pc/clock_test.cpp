/*
 * Checks the emulated display timing from the bottom up. The first tests take refresh and retrace
 * times straight from Clock's static arithmetic, the next ones move Clock objects by hand, and the
 * later ones run a Machine, whose observer calls and status port both follow its clock. Expected
 * times are whole nanoseconds rounded down from the exact dot count, so comparisons are exact. Two
 * conversions close the file: DAC levels to eight bits and CP437 characters to UTF-8.
 */
#include "pc/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/dac.h"
#include "pc/machine.h"
#include "host/memory_files.h"
#include "support/machine_fixture.h"

namespace {

using pc::Clock;
using pc::Nanoseconds;

// One refresh is 800 x 449 dots at 25.175 MHz: 359,200,000,000 / 25,175 ns = 14,268,123.138 ns.
constexpr Nanoseconds kWholeCycleNs = 359'200'000'000;  // 25,175 refreshes, exactly
// After this many refreshes the divisor 25,175 cancels, so the elapsed time has no fraction and
// any accumulated rounding error would show at once.
constexpr std::int64_t kWholeCycleRefreshes = 25'175;

TEST(RefreshTiming, RunsAt70Point086Hz) {
  EXPECT_EQ(Clock::RefreshStart(0), 0);
  // 14,268,123.138 is rounded down, not to nearest, as the floor in the long-run test below also
  // expects.
  EXPECT_EQ(Clock::RefreshStart(1), 14'268'123);
  // 70,086 refreshes last just under a second: 70.0863 Hz.
  EXPECT_EQ(Clock::RefreshStart(70'086), 999'995'678'252);
}

TEST(RefreshTiming, DoesNotDriftOverLongRuns) {
  // Every 25,175 refreshes take exactly 359.2 s, however far into the run.
  for (const std::int64_t k : {1LL, 7LL, 10'000LL, 1'000'000LL}) {
    // At k = 1,000,000 the product of refresh number and 359,200,000,000 is about 9.0e21, far past
    // the signed 64-bit limit of about 9.2e18. A plain 64-bit multiply before the divide would
    // overflow here, although the result itself fits.
    EXPECT_EQ(Clock::RefreshStart(k * kWholeCycleRefreshes), k * kWholeCycleNs) << k;
  }
  // 70,086 x 3,600 refreshes: floor(252,309,600 x 359,200,000,000 / 25,175) ns.
  EXPECT_EQ(Clock::RefreshStart(70'086LL * 3600), 3'599'984'441'708'043LL);
}

TEST(RefreshTiming, EveryRefreshIsTheRoundedLengthOfOne) {
  for (std::int64_t n = 0; n < 3 * kWholeCycleRefreshes; ++n) {
    // The fraction .138 adds up until it makes a whole nanosecond. Refreshes 0 to 6 last
    // 14,268,123 ns; refresh 7 starts at 99,876,861 (.97 dropped) and refresh 8 at 114,144,985
    // (.10 dropped), so refresh 7 lasts 14,268,124.
    const Nanoseconds length = Clock::RefreshStart(n + 1) - Clock::RefreshStart(n);
    // ASSERT ends the test at the first bad refresh instead of reporting up to 75,525 of them.
    ASSERT_TRUE(length == 14'268'123 || length == 14'268'124) << "refresh " << n << " lasts " << length;
  }
}

TEST(RefreshTiming, RetraceIsTheLastTwoLinesOfARefresh) {
  EXPECT_EQ(Clock::RetraceLength(), 63'555);  // 1,600 dots at 25.175 MHz
  for (const std::int64_t n : {0LL, 1LL, 252'309'599LL}) {
    // The retrace is measured back from the rounded start of the next refresh. Its length
    // therefore stays fixed, and the odd nanosecond falls in the part before it.
    EXPECT_EQ(Clock::RetraceStart(n), Clock::RefreshStart(n + 1) - 63'555) << n;
  }
}

TEST(RefreshTiming, InRetraceFlipsAtTheRetraceAndRefreshBoundaries) {
  for (const std::int64_t n : {0LL, 5LL, 100'000LL}) {
    Clock clock;
    const Nanoseconds retrace = Clock::RetraceStart(n);
    const Nanoseconds next = Clock::RefreshStart(n + 1);
    // Both intervals include their start and exclude their end: retrace - 1 is the last moment
    // outside, retrace the first inside, next - 1 the last inside, and next already belongs to
    // refresh n + 1.
    clock.AdvanceTo(retrace - 1);
    EXPECT_FALSE(clock.InRetrace()) << n;
    EXPECT_EQ(clock.Refresh(), n);
    clock.AdvanceTo(retrace);
    EXPECT_TRUE(clock.InRetrace()) << n;
    clock.AdvanceTo(next - 1);
    EXPECT_TRUE(clock.InRetrace()) << n;
    EXPECT_EQ(clock.Refresh(), n);
    clock.AdvanceTo(next);
    EXPECT_FALSE(clock.InRetrace()) << n;
    EXPECT_EQ(clock.Refresh(), n + 1);
  }
}

TEST(RefreshTiming, ClockNeverRunsBackwards) {
  Clock clock;
  clock.AdvanceTo(Clock::RefreshStart(3));
  // A target in the past and a negative step are both ignored, so neither the time nor the refresh
  // number changes.
  clock.AdvanceTo(5);
  clock.Advance(-100);
  EXPECT_EQ(clock.Now(), Clock::RefreshStart(3));
  EXPECT_EQ(clock.Refresh(), 3);
}

// A front end that shows frames must see each retrace begin at its own moment, even inside one
// long spell of emulated work such as the busy pause.
class RetraceWatcher : public pc::MachineObserver {
 public:
  void RetraceBegins(pc::Machine& machine, std::int64_t refresh) override {
    // The time is read during the call, so it equals the retrace start only if the machine halts
    // its clock there before calling, not after the whole spell is spent.
    seenAt.push_back(machine.clock().Now());
    refreshes.push_back(refresh);
  }
  // The two lists grow together: entry i of both comes from the same call.
  std::vector<Nanoseconds> seenAt;
  std::vector<std::int64_t> refreshes;
};

// A clock put back to a moment (a saved state) stands where one that ran there would: in the same
// refresh, in or out of its retrace, however far into the show, up to the latest moment allowed.
TEST(RefreshTiming, AClockPutBackIsInTheRefreshItWouldHaveRunTo) {
  // The moments sit on both sides of the boundaries, then about one hour (refresh 252,000) and ten
  // hours (refresh 2,520,000) into a run.
  const pc::Nanoseconds moments[] = {0,
                                     pc::Clock::RetraceStart(0) - 1,
                                     pc::Clock::RetraceStart(0),
                                     pc::Clock::RefreshStart(1) - 1,
                                     pc::Clock::RefreshStart(1),
                                     pc::Clock::RetraceStart(252'000) + 5,
                                     pc::Clock::RefreshStart(2'520'000) - 1};
  for (const pc::Nanoseconds t : moments) {
    pc::Clock ran;
    ran.AdvanceTo(t);
    pc::Clock putBack;
    putBack.Restart(t);
    EXPECT_EQ(putBack.Now(), t);
    EXPECT_EQ(putBack.Refresh(), ran.Refresh()) << t;
    EXPECT_EQ(putBack.InRetrace(), ran.InRetrace()) << t;
    // The next retrace start must agree too, or a restored clock would show the right time but
    // stop at the wrong moment afterwards.
    EXPECT_EQ(putBack.CurrentOrNextRetraceStart(), ran.CurrentOrNextRetraceStart()) << t;
  }
  pc::Clock latest;
  latest.Restart(pc::Clock::kLatestRestart);
  // These two lines say that the refresh found for the latest moment really contains it: it starts
  // at or before that moment, and the next one starts after it.
  EXPECT_LE(pc::Clock::RefreshStart(latest.Refresh()), pc::Clock::kLatestRestart);
  EXPECT_GT(pc::Clock::RefreshStart(latest.Refresh() + 1), pc::Clock::kLatestRestart);
  EXPECT_LE(latest.Refresh(), pc::Clock::kLatestRestartRefresh);
}

TEST(RetraceBeginnings, ALongSpellStopsTheClockAtEachRetraceStart) {
  pc::Machine machine(std::make_shared<host::MemoryFiles>());
  RetraceWatcher watcher;
  machine.SetObserver(&watcher);
  // One nanosecond short of the third retrace, so two beginnings have passed and the third must
  // not be reported yet.
  machine.Spend(Clock::RetraceStart(2) - 1);
  EXPECT_EQ(watcher.seenAt, (std::vector<Nanoseconds>{Clock::RetraceStart(0), Clock::RetraceStart(1)}));
  // Spend takes a duration, not a target time, hence the subtraction. Refreshes 0 to 39 have then
  // ended, which gives 40 retraces.
  machine.Spend(Clock::RefreshStart(40) - machine.clock().Now());
  ASSERT_EQ(watcher.seenAt.size(), 40u);
  for (std::size_t n = 0; n < watcher.seenAt.size(); ++n) {
    EXPECT_EQ(watcher.seenAt[n], Clock::RetraceStart(n)) << n;
    EXPECT_EQ(watcher.refreshes[n], static_cast<std::int64_t>(n)) << "each retrace says whose refresh it ends";
  }
  EXPECT_EQ(machine.clock().Now(), Clock::RefreshStart(40));
}

class InputStatusTest : public testing_support::MachineTest {
 protected:
  // A read also moves the machine's clock, so repeated calls are not interchangeable and their
  // order matters in these tests.
  std::uint8_t ReadStatus() { return machine().In(pc::kInputStatusPort); }
  Nanoseconds Now() { return machine().clock().Now(); }
};

TEST_F(InputStatusTest, ReadOutsideRetraceGivesZeroAndMovesClockToRetraceStart) {
  EXPECT_EQ(ReadStatus(), 0x00);
  EXPECT_EQ(Now(), Clock::RetraceStart(0));
  EXPECT_EQ(ReadStatus(), 0x08);
  EXPECT_LT(Now(), Clock::RefreshStart(1));
}

TEST_F(InputStatusTest, ReadsInsideRetraceGiveTheBitUntilItEnds) {
  machine().Spend(Clock::RetraceStart(4) + 10 - Now());
  int setReads = 0;
  // The read that ends this loop is not counted, but it has already moved the clock to retrace 5,
  // which the checks below rely on.
  while (ReadStatus() == 0x08) {
    ++setReads;
    // Keeps a status bit that never clears from hanging the test.
    ASSERT_LT(setReads, 1000);
  }
  // About 63.5 us of 1 us port reads; the first clear read jumps to the next retrace.
  EXPECT_GE(setReads, 60);
  EXPECT_LE(setReads, 64);
  EXPECT_EQ(Now(), Clock::RetraceStart(5));
  EXPECT_EQ(ReadStatus(), 0x08);
}

TEST_F(InputStatusTest, TraceShowsEachReadWithItsValue) {
  ReadStatus();
  ReadStatus();
  ReadStatus();
  EXPECT_EQ(trace(), (std::vector<std::string>{"in 3DA 00", "in 3DA 08", "in 3DA 08"}));
}

TEST(DacLevels, SixBitLevelsWidenToEightBitsRounded) {
  EXPECT_EQ(pc::LevelTo8Bit(0), 0);
  EXPECT_EQ(pc::LevelTo8Bit(63), 255);
  EXPECT_EQ(pc::LevelTo8Bit(1), 4);     // 4.05
  EXPECT_EQ(pc::LevelTo8Bit(31), 125);  // 125.48
  EXPECT_EQ(pc::LevelTo8Bit(32), 130);  // 129.52
  EXPECT_EQ(pc::LevelTo8Bit(62), 251);  // 250.95
  for (int v = 1; v < 64; ++v) {
    // Strict growth means no two of the 64 levels share an eight-bit value.
    EXPECT_GT(pc::LevelTo8Bit(static_cast<std::uint8_t>(v)), pc::LevelTo8Bit(static_cast<std::uint8_t>(v - 1))) << v;
  }
}

TEST(Cp437, TextScreenCharactersBecomeUtf8) {
  struct Case {
    std::uint8_t character;
    const char* utf8;
  };
  const Case cases[] = {
      {'A', "A"},       {0xDB, "\u2588"}, {0xDC, "\u2584"}, {0xDF, "\u2580"}, {0x82, "\u00E9"},  // two-byte form
      {0xB0, "\u2591"},
  };
  for (const Case& c : cases) {
    // The leading x shows that the function appends and leaves existing text alone.
    std::string out = "x";
    pc::AppendCp437AsUtf8(c.character, out);
    EXPECT_EQ(out, std::string("x") + c.utf8) << static_cast<int>(c.character);
  }
}

}  // namespace
