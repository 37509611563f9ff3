// Fifteen red stars drifting left through rows 0-34 at three speeds: the brighter, the faster.
#pragma once

#include "effects/current_point.h"

namespace intro {

// A star enters at x 319 in one of rows 0-34 and leaves once a move takes it left of x 3.
inline constexpr std::int16_t kStarEntryX = 319;
inline constexpr std::int16_t kStarLeftLimit = 3;
inline constexpr std::uint16_t kStarRows = 35;

// DAC entries 254, 253, 252 (the star reds) and 251 (the dot violet), in that order.
void SetObjectColours();
void ScatterStars();
void MoveStars();

}  // namespace intro
