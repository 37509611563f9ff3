// The fade through white: the DAC is read back once, then 63 steps up to white and 63 steps
// back down to what was read, one whole-palette write and one retrace per step.
#pragma once

#include <array>
#include <cstdint>

#include "show_state/show_types.h"

namespace intro {

inline constexpr int kFadeSteps = 63;

void CapturePalette();
void FadeToWhite();
void FadeFromWhite();

}  // namespace intro
