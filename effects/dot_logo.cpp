#include "effects/dot_logo.h"

#include "data/dot_map.h"
#include "runtime/vga_routines.h"
#include "show_state/show_state.h"

namespace intro {

namespace {
constexpr char kDotMark = 'x';
constexpr std::int16_t kWrapX = 319;
}  // namespace

// Dots stand 3 pixels apart across and 4 down, from (3, 106).
void LayOutDots() {
  auto& DotTable = State().DotTable;
  int n = 1;
  for (int r = 1; r <= static_cast<int>(DotMap.size()); ++r) {
    const ShortString& row = DotMap[r - 1];
    for (int c = 1; c <= row.Length(); ++c) {
      if (row[c] != kDotMark) continue;
      const auto x = static_cast<std::int16_t>(3 * c);
      const auto y = static_cast<std::int16_t>(4 * r + 102);
      PutPixel(x, y, kDotColour);
      if (n < static_cast<int>(DotTable.size())) DotTable[n] = Dot{x, y, kDotColour};
      ++n;
    }
  }
}

void MoveDots() {
  for (int n = 1; n <= kDotCount; ++n) {
    Dot& dot = State().DotTable[n];
    PlotAsCurrent(dot.x, dot.y, 0);  // erase

    --dot.x;
    if (dot.x == 0) dot.x = kWrapX;

    PlotAsCurrent(dot.x, dot.y, dot.colour);  // draw
  }
}

}  // namespace intro
