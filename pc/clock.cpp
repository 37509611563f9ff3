#include "pc/clock.h"

namespace pc {

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

// t(n) = n * 800 * 449 / 25.175 MHz in whole nanoseconds: 359,200,000,000 / 25,175 ns per refresh.
// n is split into whole multiples of the denominator and a remainder so that no product overflows.
constexpr std::int64_t kNumerator = kDotsPerLine * kLinesPerRefresh * (kNanosecondsPerSecond / 1000);
constexpr std::int64_t kDenominator = kDotClockHz / 1000;

}  // namespace

Nanoseconds Clock::RefreshStart(std::int64_t n) {
  const std::int64_t whole = n / kDenominator;
  const std::int64_t rest = n % kDenominator;
  return whole * kNumerator + rest * kNumerator / kDenominator;
}

Nanoseconds Clock::RetraceLength() { return kRetraceLines * kDotsPerLine * kNanosecondsPerSecond / kDotClockHz; }

Nanoseconds Clock::RetraceStart(std::int64_t n) { return RefreshStart(n + 1) - RetraceLength(); }

void Clock::Restart(Nanoseconds t) {
  // An estimate from the refresh's mean length, then corrected to the refresh that holds t.
  std::int64_t n = t / (kNumerator / kDenominator);
  while (n > 0 && RefreshStart(n) > t) --n;
  while (RefreshStart(n + 1) <= t) ++n;
  now_ = t;
  refresh_ = n;
  retraceStart_ = RetraceStart(n);
  nextRefreshStart_ = RefreshStart(n + 1);
}

void Clock::EnterLaterRefresh() {
  while (now_ >= nextRefreshStart_) {
    ++refresh_;
    retraceStart_ = RetraceStart(refresh_);
    nextRefreshStart_ = RefreshStart(refresh_ + 1);
  }
}

}  // namespace pc
