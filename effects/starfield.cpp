/*
 * Scatters a fixed set of stars and moves them left, the colour of a star deciding its speed.
 * StarTable is the record of where each star was last drawn, so MoveStars has to erase at the
 * stored point before it changes it.
 */
#include "effects/starfield.h"

#include "runtime/random.h"
#include "data/picture_layout.h"
#include "runtime/vga_routines.h"
#include "show_state/show_state.h"

namespace intro {

namespace {

constexpr std::uint16_t kStarShades = 3;

std::int16_t RandomColour() { return static_cast<std::int16_t>(kSlowStarColour + Random(kStarShades)); }
std::int16_t RandomRow() { return static_cast<std::int16_t>(Random(kStarRows)); }

std::int16_t Speed(std::int16_t colour) {
  switch (colour) {
    case kFastStarColour:
      return 3;
    case kMiddleStarColour:
      return 2;
    case kSlowStarColour:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void SetObjectColours() {
  SetRGB(kFastStarColour, 63, 0, 0);
  SetRGB(kMiddleStarColour, 43, 0, 0);
  SetRGB(kSlowStarColour, 23, 0, 0);
  SetRGB(kDotColour, 31, 0, 63);
}

void ScatterStars() {
  for (int n = 1; n <= kStarCount; ++n) {
    Star& star = State().StarTable[n];
    star.colour = RandomColour();
    star.x = static_cast<std::int16_t>(Random(kScreenWidth));
    star.y = RandomRow();
    PutPixel(star.x, star.y, static_cast<std::uint8_t>(star.colour));
  }
}

void MoveStars() {
  for (int n = 1; n <= kStarCount; ++n) {
    Star& star = State().StarTable[n];
    PlotAsCurrent(star.x, star.y, 0);  // erase

    // The step uses the colour the star was drawn in; a new colour is drawn only on re-entry. A
    // fast star at x 5 goes to 2, below the limit, and starts again at 319.
    star.x = static_cast<std::int16_t>(star.x - Speed(star.colour));
    if (star.x < kStarLeftLimit) {  // signed: a move past the left edge re-enters as well
      star.x = kStarEntryX;
      star.y = RandomRow();
      star.colour = RandomColour();
    }

    PlotAsCurrent(star.x, star.y, star.colour);  // draw
  }
}

}  // namespace intro
