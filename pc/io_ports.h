// The ports the show talks to: the VGA's colour table (DAC) and input status register, and the
// keyboard controller's data port. Facts of the PC alone, for the emulated card and keyboard and
// for the DOS program's door to the real ones.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr std::uint16_t kDacReadIndexPort = 0x3C7;
inline constexpr std::uint16_t kDacWriteIndexPort = 0x3C8;
inline constexpr std::uint16_t kDacDataPort = 0x3C9;

inline constexpr int kDacEntries = 256;
inline constexpr int kDacBytes = 3 * kDacEntries;
inline constexpr std::uint8_t kDacLevelMask = 0x3F;

inline constexpr std::uint16_t kInputStatusPort = 0x3DA;
inline constexpr std::uint8_t kRetraceBit = 0x08;  // in kInputStatusPort: the vertical retrace

inline constexpr std::uint16_t kKeyboardDataPort = 0x60;

}  // namespace pc
