// What the starfield and the dot logo share: the record of a moving point and the current
// point through which both plot.
#pragma once

#include <cstdint>

namespace intro {

struct Star {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t colour = 0;
};
using Dot = Star;

// Plots the low byte of curColour at (curX, curY), the current point.
void PlotCurrent();
// Makes (x, y, colour) the current point and plots it: the movers' erase and draw.
void PlotAsCurrent(std::int16_t x, std::int16_t y, std::int16_t colour);

void InitStarsAndDots();

}  // namespace intro
