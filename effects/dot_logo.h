// The dot logo: 48 violet dots laid out from DotMap, moving left one pixel every second frame
// and wrapping from x 1 to x 319 dot by dot, so the logo keeps its shape across the edge.
#pragma once

#include <array>

#include "effects/movers.h"

namespace intro {

extern std::array<Dot, 48 + 1> DotTable;  // counted from 1

void LayOutDots();
void MoveDots();

}  // namespace intro
