// The logo band, rows 0-30: the sideways wave in four passes, and the roll-up out of the top.
#pragma once

#include <cstdint>

#include "show_state/show_types.h"

namespace intro {

inline constexpr int kWaveFrames = 72;

void ResetPhases();
// One pass: every row's span x0..x0+n-1 moves by (w * m) / q, truncated toward zero.
void WaveLogo(std::int16_t x0, std::int16_t n, std::int16_t m, std::int16_t q);
void RollLogoUp();

}  // namespace intro
