#include "host/sleep.h"

#ifdef _WIN32
#include <windows.h>
#include <timeapi.h>
#else
#include <time.h>
#endif

#include <cerrno>
#include <chrono>

namespace host {

namespace {
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
}

std::int64_t SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

#ifdef _WIN32

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

constexpr std::int64_t kNanosecondsPerTimerUnit = 100;
constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;

// A timer of the thread's own that keeps to a fraction of a millisecond (Windows 10 1803 on),
// or none where the system does not have that kind.
HANDLE PreciseTimer() {
  thread_local const HANDLE timer =
      CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
  return timer;
}

// Without one, Sleep keeps to the system's tick, asked once to be a millisecond.
void SleepMilliseconds(std::int64_t nanoseconds) {
  static const bool finer = timeBeginPeriod(1) == TIMERR_NOERROR;
  (void)finer;
  Sleep(static_cast<DWORD>((nanoseconds + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond));
}

}  // namespace

// Windows sleeps for a while rather than until a moment: the while is measured on the same
// clock SteadyNow reads. Nothing cuts the sleep short (there are no signals), so it is never
// false.
bool SleepUntil(std::int64_t until) {
  const std::int64_t wait = until - SteadyNow();
  if (wait <= 0) return true;
  if (const HANDLE timer = PreciseTimer()) {
    LARGE_INTEGER due;
    due.QuadPart = -((wait + kNanosecondsPerTimerUnit - 1) / kNanosecondsPerTimerUnit);  // negative: relative
    if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE) &&
        WaitForSingleObject(timer, INFINITE) == WAIT_OBJECT_0) {
      return true;
    }
  }
  SleepMilliseconds(wait);
  return true;
}

#else

// An absolute sleep on the same clock that SteadyNow reads, so a sleep cut short and begun again
// still ends at the same moment.
bool SleepUntil(std::int64_t until) {
  const timespec at{static_cast<time_t>(until / kNanosecondsPerSecond),
                    static_cast<long>(until % kNanosecondsPerSecond)};
  return clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != EINTR;
}

#endif

}  // namespace host
