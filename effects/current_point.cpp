/*
 * Plots through one point held in the show state, so the last dot plotted there remains the
 * current point.
 */
#include "effects/current_point.h"

#include "runtime/vga_routines.h"
#include "show_state/show_state.h"

namespace intro {

void PlotCurrent() {
  const ShowState& s = State();
  PutPixel(s.curX, s.curY, static_cast<std::uint8_t>(s.curColour & 0xFF));
}

void PlotAsCurrent(std::int16_t x, std::int16_t y, std::int16_t colour) {
  ShowState& s = State();
  s.curX = x;
  s.curY = y;
  s.curColour = colour;
  PlotCurrent();
}

}  // namespace intro
