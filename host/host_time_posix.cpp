#include "host/host_time_system.h"

namespace host {

// Through C's timespec_get, for Linux and the page alike: on the page libc++'s
// system_clock::now() would bring its system_error, and with it the printf family, into the
// WebAssembly for a failure the browser's clock never has.
WallClock WallClockNow() {
  std::timespec now{};
  std::timespec_get(&now, TIME_UTC);
  return {now.tv_sec, now.tv_nsec / 1'000'000};
}

std::tm LocalTimeOf(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

}  // namespace host
