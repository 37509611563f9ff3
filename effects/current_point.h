// What the starfield and the dot logo share: the current point through which both plot.
#pragma once

#include <cstdint>

#include "show_state/show_types.h"

namespace intro {

// Plots the low byte of curColour at (curX, curY), the current point.
void PlotCurrent();
// Makes (x, y, colour) the current point and plots it: the movers' erase and draw.
void PlotAsCurrent(std::int16_t x, std::int16_t y, std::int16_t colour);

}  // namespace intro
