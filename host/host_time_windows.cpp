/*
 * Reads the wall clock through std::chrono and breaks its seconds down with the C runtime.
 */
#include "host/host_time_system.h"

#include <chrono>

namespace host {

WallClock WallClockNow() {
  const auto now = std::chrono::system_clock::now();
  return {std::chrono::system_clock::to_time_t(now),
          std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000};
}

std::tm LocalTimeOf(std::time_t seconds) {
  std::tm local{};
  // Microsoft's localtime_s takes the result first, unlike C11's.
  localtime_s(&local, &seconds);
  return local;
}

}  // namespace host
