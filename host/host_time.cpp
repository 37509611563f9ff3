#include "host/host_time.h"

#include <chrono>
#include <cstdint>
#include <ctime>

namespace host {

namespace {

struct WallClock {
  std::time_t seconds = 0;
  std::int64_t milliseconds = 0;  // within the second
};

WallClock Now() {
#ifdef __EMSCRIPTEN__
  // The page's clock through C's timespec_get: libc++'s system_clock::now() would bring its
  // system_error, and with it the printf family, into the page's WebAssembly for a failure the
  // browser's clock never has.
  std::timespec now{};
  std::timespec_get(&now, TIME_UTC);
  return {now.tv_sec, now.tv_nsec / 1'000'000};
#else
  const auto now = std::chrono::system_clock::now();
  return {std::chrono::system_clock::to_time_t(now),
          std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000};
#endif
}

}  // namespace

pc::TimeOfDay HostTimeOfDay() {
  const WallClock now = Now();
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now.seconds);
#else
  localtime_r(&now.seconds, &local);
#endif
  return pc::TimeOfDay{static_cast<std::uint8_t>(local.tm_hour), static_cast<std::uint8_t>(local.tm_min),
                       static_cast<std::uint8_t>(local.tm_sec), static_cast<std::uint8_t>(now.milliseconds / 10)};
}

}  // namespace host
