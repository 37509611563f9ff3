#include "host/sleep.h"

#include <time.h>

#include <cerrno>

namespace host {

namespace {
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
}

// An absolute sleep on the same clock that SteadyNow reads, so a sleep cut short and begun again
// still ends at the same moment.
bool SleepUntil(std::int64_t until) {
  const timespec at{static_cast<time_t>(until / kNanosecondsPerSecond),
                    static_cast<long>(until % kNanosecondsPerSecond)};
  return clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != EINTR;
}

}  // namespace host
