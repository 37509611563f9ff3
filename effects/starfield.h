// Fifteen red stars drifting left through rows 0-34 at three speeds: the brighter, the faster.
#pragma once

#include "effects/current_point.h"

namespace intro {

// DAC entries 254, 253, 252 (the star reds) and 251 (the dot violet), in that order.
void SetObjectColours();
void ScatterStars();
void MoveStars();

}  // namespace intro
