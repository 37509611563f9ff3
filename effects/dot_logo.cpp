/*
 * Scans the dot map to draw the logo and record each dot's place in the show state, then moves the
 * recorded dots left one pixel per call. LayOutDots comes before MoveDots, which works from the
 * table alone.
 */
#include "effects/dot_logo.h"

#include "data/dot_map.h"
#include "runtime/vga_routines.h"
#include "show_state/show_state.h"

namespace intro {

namespace {
constexpr char kDotMark = 'x';

// Dots stand 3 pixels apart across and 4 down, from (3, 106); each in DotMap's order, numbered
// from 1, with its place.
template <typename Visit>
void EachLaidOutDot(Visit visit) {
  int n = 1;
  for (int r = 1; r <= static_cast<int>(DotMap.size()); ++r) {
    const ShortString& row = DotMap[r - 1];
    for (int c = 1; c <= row.Length(); ++c) {
      if (row[c] != kDotMark) continue;
      visit(n, Dot{static_cast<std::int16_t>(3 * c), static_cast<std::int16_t>(4 * r + 102), kDotColour});
      ++n;
    }
  }
}

}  // namespace

void LayOutDots() {
  auto& DotTable = State().DotTable;
  EachLaidOutDot([&](int n, const Dot& dot) {
    PutPixel(dot.x, dot.y, kDotColour);
    // Numbering starts at 1, so entry 0 is not written here.
    if (n < static_cast<int>(DotTable.size())) DotTable[n] = dot;
  });
}

std::array<Dot, kDotCount + 1> DotLayout() {
  std::array<Dot, kDotCount + 1> layout{};
  EachLaidOutDot([&](int n, const Dot& dot) {
    if (n < static_cast<int>(layout.size())) layout[n] = dot;
  });
  return layout;
}

void MoveDots() {
  for (int n = 1; n <= kDotCount; ++n) {
    Dot& dot = State().DotTable[n];
    // Erased before x changes, as the table keeps only the present place.
    PlotAsCurrent(dot.x, dot.y, 0);  // erase

    --dot.x;
    // A dot at x = 1 goes straight to kDotWrapX and is not drawn in column 0.
    if (dot.x == 0) dot.x = kDotWrapX;

    PlotAsCurrent(dot.x, dot.y, dot.colour);  // draw
  }
}

}  // namespace intro
