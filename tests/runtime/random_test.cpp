/*
 * Tests the random numbers and their seeding from the clock. Random(n) works from randSeed in the
 * show's state, so a test sets that first, which makes its draws and statistics repeatable. The
 * seeding tests set the emulated time of day, call SeedFromTimeOfDay and read the seed back.
 */
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/machine_fixture.h"

namespace {

using testing_support::MachineTest;

// The generator's state is the show's, so each test has a show of its own.
class RandomTest : public MachineTest {};

TEST_F(RandomTest, StaysInRangeAndReachesEveryValue) {
  for (const std::uint16_t n : {1, 3, 35, 320, 65535}) {
    intro::State().randSeed = 0x12345678;
    std::vector<int> seen(n, 0);
    // 320 gets 7400 draws, about 23 per value. 65535 gets only about 3 per value, which leaves
    // some unseen, so it is checked for range alone.
    const int draws = n == 65535 ? 200'000 : 20 * n + 1000;
    for (int i = 0; i < draws; ++i) {
      const std::uint16_t r = intro::Random(n);
      // Has to end the test before seen[r] is used with an index past its end.
      ASSERT_LT(r, n) << "n " << n;
      ++seen[r];
    }
    if (n <= 320) {
      for (int v = 0; v < n; ++v) EXPECT_GT(seen[v], 0) << "n " << n << " never gave " << v;
    }
  }
}

TEST_F(RandomTest, IsUnbiased) {
  for (const std::uint16_t n : {3, 35}) {
    intro::State().randSeed = 20240601;
    constexpr int kDraws = 70'000;
    std::vector<int> counts(n, 0);
    for (int i = 0; i < kDraws; ++i) ++counts[intro::Random(n)];
    const double expected = static_cast<double>(kDraws) / n;
    double chiSquare = 0;
    for (const int c : counts) chiSquare += (c - expected) * (c - expected) / expected;
    // n - 1 degrees of freedom; the bounds are far beyond the 99.9th percentile (13.8 and 65.2).
    EXPECT_LT(chiSquare, n == 3 ? 20.0 : 80.0) << "n " << n;
  }
}

TEST_F(RandomTest, SuccessiveValuesAreNotCorrelated) {
  // Pairs of draws below 3 fall in the nine cells about equally often.
  intro::State().randSeed = 99;
  constexpr int kPairs = 45'000;
  int cells[3][3] = {};
  for (int i = 0; i < kPairs; ++i) {
    // Drawn in a statement of its own, so the row is the first value of the pair and the column
    // the second.
    const int a = intro::Random(3);
    ++cells[a][intro::Random(3)];
  }
  double chiSquare = 0;
  for (const auto& row : cells) {
    for (const int c : row) chiSquare += (c - kPairs / 9.0) * (c - kPairs / 9.0) / (kPairs / 9.0);
  }
  EXPECT_LT(chiSquare, 40.0);  // 8 degrees of freedom: 99.9th percentile 26.1
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
  auto draw = [](std::uint32_t seed) {
    intro::State().randSeed = seed;
    std::vector<std::uint16_t> values;
    for (int i = 0; i < 100; ++i) values.push_back(intro::Random(320));
    return values;
  };
  EXPECT_EQ(draw(0), draw(0));
  EXPECT_EQ(draw(0xDEADBEEF), draw(0xDEADBEEF));
  EXPECT_NE(draw(1), draw(2));
}

class SeedFromTimeOfDayTest : public MachineTest {};

TEST_F(SeedFromTimeOfDayTest, PacksTheTimeOfDayIntoTheSeed) {
  struct Case {
    pc::TimeOfDay time;
    std::uint32_t seed;
  };
  // For 23:59:59.99 the bytes from the top are 3Bh (59 s), 63h (99 hundredths), 17h (23 h) and 3Bh
  // (59 min).
  const Case cases[] = {
      {{0, 0, 0, 0}, 0x0000'0000},
      {{13, 45, 27, 89}, 0x1B59'0D2D},  // 27:89 high, 13:45 low
      {{23, 59, 59, 99}, 0x3B63'173B},
      {{1, 2, 3, 4}, 0x0304'0102},
  };
  for (const Case& c : cases) {
    Rebind(pc::MachineConfig{.startTime = c.time});
    // With all bits set beforehand, a bit the call fails to replace shows up, even where the
    // expected seed is 0.
    intro::State().randSeed = 0xFFFFFFFF;
    intro::SeedFromTimeOfDay();
    EXPECT_EQ(intro::State().randSeed, c.seed) << std::hex << c.seed;
  }
}

TEST_F(SeedFromTimeOfDayTest, UsesTheTimeOfDayAtTheCall) {
  Rebind(pc::MachineConfig{.startTime = {8, 5, 0, 0}});
  // 08:05:00 plus 61.234 s is 08:06:01.234; the 23 hundredths become 17h and the last 4 ms do not
  // show.
  machine().Spend(61'234'000'000);  // 1 min 1.234 s
  intro::SeedFromTimeOfDay();
  EXPECT_EQ(intro::State().randSeed, 0x0117'0806u);  // 08:06:01.23
}

}  // namespace
