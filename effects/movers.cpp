/*
 * Plots points for both effects through one shared current point and sets them up, colours first,
 * because ScatterStars puts its stars on the screen at once.
 */
#include "effects/movers.h"

#include "display/vga_routines.h"
#include "effects/dot_logo.h"
#include "effects/starfield.h"

namespace intro {

std::int16_t curX = 0;
std::int16_t curY = 0;
std::int16_t curColour = 0;

void PlotCurrent() { PutPixel(curX, curY, static_cast<std::uint8_t>(curColour & 0xFF)); }

void PlotAsCurrent(std::int16_t x, std::int16_t y, std::int16_t colour) {
  curX = x;
  curY = y;
  curColour = colour;
  PlotCurrent();
}

void InitStarsAndDots() {
  SetObjectColours();
  ScatterStars();
  LayOutDots();
}

}  // namespace intro
