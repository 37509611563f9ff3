// Fifteen red stars drifting left through rows 0-34 at three speeds: the brighter, the faster.
#pragma once

#include <array>
#include <cstdint>

#include "effects/movers.h"

namespace intro {

inline constexpr std::uint8_t kSlowStarColour = 252;
inline constexpr std::uint8_t kMiddleStarColour = 253;
inline constexpr std::uint8_t kFastStarColour = 254;
inline constexpr std::uint8_t kDotColour = 251;

extern std::array<Star, 15 + 1> StarTable;  // counted from 1

// DAC entries 254, 253, 252 (the star reds) and 251 (the dot violet), in that order.
void SetObjectColours();
void ScatterStars();
void MoveStars();

}  // namespace intro
