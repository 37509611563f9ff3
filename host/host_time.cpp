/*
 * Turns one reading of the wall clock into the PC's local time of day.
 */
#include "host/host_time.h"

#include "host/host_time_system.h"

namespace host {

pc::TimeOfDay HostTimeOfDay() {
  const WallClock now = WallClockNow();
  const std::tm local = LocalTimeOf(now.seconds);
  // Milliseconds become hundredths, rounded down: 987 gives 98.
  return pc::TimeOfDay{static_cast<std::uint8_t>(local.tm_hour), static_cast<std::uint8_t>(local.tm_min),
                       static_cast<std::uint8_t>(local.tm_sec), static_cast<std::uint8_t>(now.milliseconds / 10)};
}

}  // namespace host
