// The fade through white: the DAC is read back once, then 63 steps up to white and 63 steps
// back down to what was read, one whole-palette write and one retrace per step.
#pragma once

#include <array>
#include <cstdint>

namespace intro {

inline constexpr int kPaletteBytes = 768;
inline constexpr int kFadeSteps = 63;

using PaletteTable = std::array<std::uint8_t, kPaletteBytes>;
extern PaletteTable TargetPalette;
extern PaletteTable WorkPalette;

void CapturePalette();
void FadeToWhite();
void FadeFromWhite();

}  // namespace intro
