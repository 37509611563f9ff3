// What DOS answers the show with: the error codes of its file calls and the time of day.
#pragma once

#include <cstdint>

namespace pc {

namespace dos_error {
inline constexpr std::uint16_t kFileNotFound = 2;
inline constexpr std::uint16_t kPathNotFound = 3;
inline constexpr std::uint16_t kNoHandle = 4;
inline constexpr std::uint16_t kAccessDenied = 5;
inline constexpr std::uint16_t kInvalidHandle = 6;
// 19 to 31 are a device's troubles, which DOS reports through its critical-error handler.
inline constexpr std::uint16_t kFirstCriticalError = 19;  // write-protected disk
inline constexpr std::uint16_t kSeekError = 25;
inline constexpr std::uint16_t kReadFault = 30;
inline constexpr std::uint16_t kGeneralFailure = 31;
inline constexpr std::uint16_t kLastCriticalError = kGeneralFailure;
}  // namespace dos_error

// The time of day as DOS gives it (interrupt 21h, function 2Ch).
struct TimeOfDay {
  std::uint8_t hours = 0;
  std::uint8_t minutes = 0;
  std::uint8_t seconds = 0;
  std::uint8_t hundredths = 0;
};

// The exit code of a program the console ended for Ctrl-Break.
inline constexpr int kBreakExitCode = 255;

}  // namespace pc
