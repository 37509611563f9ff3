// How one axis of a look maps target positions to source positions: for each target position,
// the source position `first` and the one after it, with their weights in 256ths. A weight sum
// of 256 keeps the brightness; less dims toward black (a monitor's scan-line gaps). Made once per
// size; drawing is then integer sums of at most two neighbours per axis.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace frontend {

inline constexpr int kWholeWeight = 256;

struct AxisTap {
  int first = 0;
  std::uint16_t weight = kWholeWeight;  // of source `first`
  std::uint16_t next = 0;               // of source `first + 1`
  bool Solid() const { return weight == kWholeWeight && next == 0; }
  friend bool operator==(const AxisTap&, const AxisTap&) = default;
};

using AxisTaps = std::vector<AxisTap>;

// The first target position each source position reaches with a weight above 0, and one past the
// last, for source positions 0 to sourceSize - 1; the entry at sourceSize is the target's size.
struct AxisReach {
  std::vector<int> first;
  std::vector<int> end;
};

AxisReach ReachOf(const AxisTaps& taps, int sourceSize);

// A continuous look along an axis: at source coordinate u (pixel p covers [p, p + 1)), the light
// of pixel floor(u) and of one neighbour, `neighbour` (-1 or +1), as fractions of a full pixel.
struct AxisLight {
  double own = 1;
  double other = 0;
  int neighbour = 1;
};

// Taps that box-average a continuous look over each target position: target position t covers
// source coordinates [t * n / N, (t + 1) * n / N). Where a target position would need light from
// more than two neighbouring pixels (targets smaller than twice the source), the two with the most
// keep theirs.
AxisTaps AveragedTaps(int sourceSize, int targetSize, const std::function<AxisLight(double u)>& lightAt);

}  // namespace frontend
