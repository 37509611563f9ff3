/*
 * Prepares the palette entries and both movers' tables, which MoveStars and MoveDots read from
 * their first call.
 */
#include "effects/stars_and_dots.h"

#include "effects/dot_logo.h"
#include "effects/starfield.h"

namespace intro {

void InitStarsAndDots() {
  SetObjectColours();
  ScatterStars();
  LayOutDots();
}

}  // namespace intro
