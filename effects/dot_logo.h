// The dot logo: 48 violet dots laid out from DotMap, moving left one pixel every second frame
// and wrapping from x 1 to x 319 dot by dot, so the logo keeps its shape across the edge.
#pragma once

#include <array>

#include "effects/current_point.h"

namespace intro {

// A dot that a move takes to x 0 goes on from here.
inline constexpr std::int16_t kDotWrapX = 319;

void LayOutDots();
// DotTable as LayOutDots fills it, index 0 unused.
std::array<Dot, kDotCount + 1> DotLayout();
void MoveDots();

}  // namespace intro
