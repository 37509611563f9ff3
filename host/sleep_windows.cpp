#include "host/sleep.h"

#include <windows.h>
#include <timeapi.h>

namespace host {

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

}  // namespace host
