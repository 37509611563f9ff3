// The video BIOS calls the show makes (interrupt 10h) and the registers it hands them.
#pragma once

#include <cstdint>

namespace pc {

struct VideoRegisters {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
  const std::uint8_t* esdx = nullptr;  // the table a block DAC set reads
};

namespace bios {
inline constexpr std::uint16_t kSetMode13h = 0x0013;
inline constexpr std::uint16_t kSetMode3 = 0x0003;
inline constexpr std::uint8_t kAlternateSelect = 0x12;  // AH
inline constexpr std::uint8_t kRefreshControl = 0x36;   // BL
inline constexpr std::uint8_t kRefreshOff = 0x01;       // AL
inline constexpr std::uint8_t kRefreshOn = 0x00;        // AL
inline constexpr std::uint16_t kSetDacBlock = 0x1012;
}  // namespace bios

}  // namespace pc
