// The fade through white: the DAC is read back once, then 63 steps up to white and 63 steps
// back down to what was read, one whole-palette write and one retrace per step.
#pragma once

#include <array>
#include <cstdint>

#include "data/picture_layout.h"

namespace intro {

inline constexpr int kFadeSteps = 63;

using PaletteTable = std::array<std::uint8_t, kPaletteBytes>;

void CapturePalette();
void FadeToWhite();
void FadeFromWhite();

}  // namespace intro
