// The dot logo: 48 violet dots laid out from DotMap, moving left one pixel every second frame
// and wrapping from x 1 to x 319 dot by dot, so the logo keeps its shape across the edge.
#pragma once

#include "effects/current_point.h"

namespace intro {

void LayOutDots();
void MoveDots();

}  // namespace intro
