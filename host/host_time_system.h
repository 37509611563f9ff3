// What the portable part of host_time.h needs of each system (host_time_<system>.cpp).
#pragma once

#include <cstdint>
#include <ctime>

namespace host {

struct WallClock {
  std::time_t seconds = 0;
  std::int64_t milliseconds = 0;  // within the second
};

WallClock WallClockNow();

// The local time of day at `seconds`, in the user's time zone.
std::tm LocalTimeOf(std::time_t seconds);

}  // namespace host
