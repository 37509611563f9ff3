// The look `vga`: the picture of a VGA monitor of the period. Its 31.5 kHz beam draws mode 13h's
// 200 rows twice each, as 400 scan lines, so a lit screen shows a fine, faint line structure; the
// beam's spot is soft at its edges, so a little of each row's and column's light reaches into its
// neighbours, which shows as a glow of bright colours beside dark ones; the dot clock of 12.6 MHz
// keeps the columns crisp, so nothing blurs across the picture. No shadow mask: at 320x200 on a
// 14-inch tube the mask's pitch is a fraction of a pixel and no target size could show it.
//
// The model is continuous, in source coordinates (pixel p covers [p, p + 1) on each axis), and
// separable: a target pixel's colour is the sum over source pixels of colour * row light * column
// light, each light box-averaged over the target pixel's extent (axis_taps.h). With u the source
// coordinate along an axis, p = floor(u), f = u - p, and e = min(f, 1 - f) the distance to the
// nearer edge of p, whose neighbour q is p - 1 (f < 1/2) or p + 1:
//
//   glow   g(u) = kGlowAtEdge * max(0, 1 - e / reach)                   (0 where q is off screen)
//   column light:  p gets 1 - g(u),  q gets g(u)                        reach = kColumnReach
//   row light:     p gets B(u) (1 - g(u)),  q gets B(u) g(u)            reach = kRowReach
//   scan lines B(u) = 1 - kLineDepth * cos^2(pi * frac(L * u))
//
// The monitor draws kScanLines (400) lines in either mode: two a row of mode 13h's 200, one a
// row of the text screen's 400 dot rows. L is those lines per source row where the target has at
// least kTargetRowsPerLine rows per scan line, else 1: a picture of 200 rows under 800 rows cannot
// show 400 lines without a beat between lines and rows, so there the two lines of a row are drawn
// as one; a picture of 400 rows always has L = 1. B is 1 at a line's centre and 1 - kLineDepth
// where two lines meet; on average 1 - kLineDepth / 2. At an edge the two pixels share its light
// half and half (g = 1/2), so the picture stays continuous; no light reaches further than `reach`
// past a pixel's edge. Every constant of the look is here.
#pragma once

#include "frontends/looks/axis_taps.h"

namespace frontend {

struct VgaLook {
  static constexpr int kScanLines = 400;
  static constexpr int kTargetRowsPerLine = 2;
  static constexpr double kLineDepth = 0.30;
  static constexpr double kGlowAtEdge = 0.5;
  static constexpr double kRowReach = 0.25;      // source rows: half a scan line
  static constexpr double kColumnReach = 0.125;  // source columns

  // The scan lines a source row shows as at a target of `targetRows` rows for `sourceRows`.
  static int LinesPerRow(int sourceRows, int targetRows) {
    const int lines = sourceRows > 0 && sourceRows < kScanLines ? kScanLines / sourceRows : 1;
    return targetRows >= kTargetRowsPerLine * lines * sourceRows ? lines : 1;
  }
};

AxisTaps VgaColumnTaps(int sourceSize, int targetSize);
AxisTaps VgaRowTaps(int sourceSize, int targetSize);

}  // namespace frontend
