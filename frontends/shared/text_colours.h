// The colours of the text screen as the VGA's default DAC shows them, and how an attribute byte
// picks two of them.
#pragma once

#include <array>
#include <cstdint>

#include "frontends/shared/rgb.h"

namespace frontend {

// Colour 6 is brown, not dark yellow.
// A table laid out as it reads, which the formatter keeps.
// clang-format off
inline constexpr std::array<Rgb, 16> kTextColours = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};
// clang-format on

// Foreground from the low four bits, background from the next three; bit 7 is blink, which
// neither a terminal nor a page copies.
constexpr std::uint8_t ForegroundNumber(std::uint8_t attribute) { return attribute & 0x0F; }
constexpr std::uint8_t BackgroundNumber(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }
inline const Rgb& ForegroundOf(std::uint8_t attribute) { return kTextColours[ForegroundNumber(attribute)]; }
inline const Rgb& BackgroundOf(std::uint8_t attribute) { return kTextColours[BackgroundNumber(attribute)]; }

}  // namespace frontend
