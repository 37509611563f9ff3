#include "host/host_time.h"

#include <chrono>
#include <ctime>

namespace host {

pc::TimeOfDay HostTimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  const auto hundredths =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  return pc::TimeOfDay{static_cast<std::uint8_t>(local.tm_hour), static_cast<std::uint8_t>(local.tm_min),
                       static_cast<std::uint8_t>(local.tm_sec), static_cast<std::uint8_t>(hundredths)};
}

}  // namespace host
