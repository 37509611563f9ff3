// Real time against emulated time: the map, the frame pacer's late frames and the key clock.
#include "frontends/shared/real_time_map.h"

#include <gtest/gtest.h>

#include "frontends/shared/frame_pacer.h"
#include "frontends/shared/key_clock.h"

namespace frontend {
namespace {

constexpr pc::Nanoseconds kMs = 1'000'000;

struct WaitCase {
  const char* what;
  pc::Nanoseconds emulated;
  pc::Nanoseconds real;  // since the show started
  pc::Nanoseconds wait;
  std::int64_t rebases;
};

TEST(RealTimeMap, WaitsForEmulatedTimeAndRebasesWhenFarBehind) {
  const WaitCase cases[] = {
      {"ahead of real time: sleep the difference", 14 * kMs, 4 * kMs, 10 * kMs, 0},
      {"just due", 14 * kMs, 14 * kMs, 0, 0},
      {"a little behind: go on at once", 14 * kMs, 60 * kMs, 0, 0},
      {"at the limit: still no rebase", 14 * kMs, 114 * kMs, 0, 0},
      {"past the limit: rebase", 14 * kMs, 115 * kMs, 0, 1},
  };
  constexpr pc::Nanoseconds kStart = 5'000 * kMs;  // real clocks do not start at 0
  for (const WaitCase& c : cases) {
    RealTimeMap map(kStart);
    EXPECT_EQ(map.WaitUntil(c.emulated, kStart + c.real), c.wait) << c.what;
    EXPECT_EQ(map.Rebases(), c.rebases) << c.what;
  }
}

// After a stall the show goes on from where it is at its own pace: the next frame is one frame
// of real time later, not due at once.
TEST(RealTimeMap, ARebaseKeepsTheShowsPaceAfterAStall) {
  RealTimeMap map(0);
  EXPECT_EQ(map.WaitUntil(100 * kMs, 100 * kMs), 0);
  EXPECT_EQ(map.WaitUntil(114 * kMs, 600 * kMs), 0);  // the host stalled for half a second
  EXPECT_EQ(map.EmulatedAt(600 * kMs), 114 * kMs);
  EXPECT_EQ(map.WaitUntil(128 * kMs, 601 * kMs), 13 * kMs);
}

// A frame is shown while its refresh's next retrace has not begun; past it, the next frame is the
// newer one.
TEST(FramePacer, AFrameIsOnTimeUntilTheNextRetraceBegins) {
  constexpr pc::Nanoseconds kStart = 7'000 * kMs;
  FramePacer pacer(kStart);
  const std::int64_t refresh = 10;
  const pc::Nanoseconds begins = pc::Clock::RetraceStart(refresh);
  const pc::Nanoseconds next = pc::Clock::RetraceStart(refresh + 1);
  EXPECT_TRUE(pacer.OnTime(refresh, kStart + begins));
  EXPECT_EQ(pacer.Lateness(refresh, kStart + begins), 0);
  EXPECT_TRUE(pacer.OnTime(refresh, kStart + next - 1));
  EXPECT_FALSE(pacer.OnTime(refresh, kStart + next));
  EXPECT_EQ(pacer.Lateness(refresh, kStart + next), next - begins);
}

// Keys land at the emulated moment they happened, and never before the key before them, even
// when a later event carries an earlier stamp.
TEST(KeyClock, KeysGoToTheirMomentAndNeverBackInTime) {
  RealTimeMap map(1'000 * kMs);
  KeyClock keys;
  EXPECT_EQ(keys.EmulatedAt(map, 1'050 * kMs), 50 * kMs);
  EXPECT_EQ(keys.EmulatedAt(map, 1'040 * kMs), 50 * kMs);
  EXPECT_EQ(keys.EmulatedAt(map, 1'060 * kMs), 60 * kMs);
}

// The show fell behind, a press went to its future, and the map moved before the release: the
// release keeps its distance from the press (up to two refreshes), so the show looks once between
// them; a key long after follows the moved map.
TEST(KeyClock, AMovedMapLeavesAPressAndItsReleaseApart) {
  const pc::Nanoseconds refresh = pc::Clock::RefreshStart(1) - pc::Clock::RefreshStart(0);
  ASSERT_GE(KeyClock::kKeptDistance, 2 * refresh);
  RealTimeMap map(1'000 * kMs);
  KeyClock keys;
  EXPECT_EQ(keys.EmulatedAt(map, 1'150 * kMs), 150 * kMs);  // the show stands at 60 ms
  map.WaitUntil(60 * kMs, 1'170 * kMs);                     // 110 ms behind: the map moves, 1'170 is now 60
  ASSERT_EQ(map.Rebases(), 1);
  EXPECT_EQ(keys.EmulatedAt(map, 1'250 * kMs), 150 * kMs + KeyClock::kKeptDistance);
  EXPECT_EQ(keys.EmulatedAt(map, 2'000 * kMs), 890 * kMs);
}

}  // namespace
}  // namespace frontend
