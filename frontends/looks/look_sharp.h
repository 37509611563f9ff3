// The look `sharp`: on each axis, nearest pixels by the largest whole factor k = floor(N / n) that
// fits, then linearly to the final size N, where "linearly" is the area-weighted resampling: a
// target position shows the pixels of the whole-factor picture it covers, each in proportion to
// the length it covers. The whole-factor step only repeats pixels, so this is the same as
// covering the source directly:
//
//   target position t covers source coordinates [t * n / N, (t + 1) * n / N) (pixel p covers
//   [p, p + 1)); when that lies inside one pixel, t shows it exactly; when the edge e between
//   pixels e - 1 and e falls inside, t shows  (e - t*n/N) / (n/N)  of pixel e - 1 and the rest of e.
//
// Every pixel at least one target position wide (N >= n) therefore keeps a solid core of its
// exact colour, only the one position an edge crosses is a blend of its two pixels, and every
// source pixel covers exactly N / n target positions: all rows the same height, all columns the
// same width. (Interpolating at target centres instead, as bilinear filtering does, would at
// some sizes leave two blended positions at one edge and none at the next.) On an axis smaller
// than the source (N < n) sharp is nearest pixels.
#pragma once

#include "frontends/looks/axis_taps.h"

namespace frontend {

AxisTaps SharpTaps(int sourceSize, int targetSize);

}  // namespace frontend
