#include "frontends/looks/axis_taps.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace frontend {

namespace {

// Samples per target position: enough that the average is good to well under one 256th.
constexpr int kSamples = 64;

std::uint16_t Weight(double fraction) {
  return static_cast<std::uint16_t>(std::clamp(std::lround(fraction * kWholeWeight), 0L, long{kWholeWeight}));
}

}  // namespace

AxisReach ReachOf(const AxisTaps& taps, int sourceSize) {
  const int size = static_cast<int>(taps.size());
  AxisReach reach{std::vector<int>(static_cast<std::size_t>(sourceSize) + 1, size),
                  std::vector<int>(static_cast<std::size_t>(sourceSize) + 1, size)};
  std::vector<bool> reached(static_cast<std::size_t>(sourceSize), false);
  const auto touch = [&](int source, int t) {
    if (source < 0 || source >= sourceSize) return;
    const auto s = static_cast<std::size_t>(source);
    if (!reached[s]) reach.first[s] = t;
    reached[s] = true;
    reach.end[s] = t + 1;
  };
  for (int t = 0; t < size; ++t) {
    const AxisTap& tap = taps[static_cast<std::size_t>(t)];
    if (tap.weight > 0) touch(tap.first, t);
    if (tap.next > 0) touch(tap.first + 1, t);
  }
  // A source position no target shows (a target smaller than the source) reaches an empty span
  // where the next one starts.
  for (int s = sourceSize - 1; s >= 0; --s) {
    const auto i = static_cast<std::size_t>(s);
    if (!reached[i]) reach.first[i] = reach.end[i] = reach.first[i + 1];
  }
  return reach;
}

AxisTaps AveragedTaps(int sourceSize, int targetSize, const std::function<AxisLight(double u)>& lightAt) {
  AxisTaps taps(static_cast<std::size_t>(targetSize));
  const double step = static_cast<double>(sourceSize) / targetSize;
  for (int t = 0; t < targetSize; ++t) {
    // Light of the pixels around the target position's middle one, from two before to two after.
    const int middle = std::min(static_cast<int>((t + 0.5) * step), sourceSize - 1);
    std::array<double, 5> light{};
    for (int i = 0; i < kSamples; ++i) {
      const double u = (t + (i + 0.5) / kSamples) * step;
      const int pixel = std::min(static_cast<int>(u), sourceSize - 1);
      const AxisLight l = lightAt(u);
      const auto add = [&](int source, double amount) {
        const int at = source - middle + 2;
        if (source >= 0 && source < sourceSize && at >= 0 && at < 5) light[static_cast<std::size_t>(at)] += amount;
      };
      add(pixel, l.own);
      add(pixel + l.neighbour, l.other);
    }
    // The pair of neighbours with the most light.
    int best = 1;
    for (int at = 0; at < 4; ++at) {
      if (light[static_cast<std::size_t>(at)] + light[static_cast<std::size_t>(at) + 1] >
          light[static_cast<std::size_t>(best)] + light[static_cast<std::size_t>(best) + 1] + 1e-12) {
        best = at;
      }
    }
    int first = middle + best - 2;
    double a = light[static_cast<std::size_t>(best)] / kSamples;
    double b = light[static_cast<std::size_t>(best) + 1] / kSamples;
    if (first < 0 || Weight(a) == 0) {
      first += 1;
      a = b;
      b = 0;
    }
    if (first >= sourceSize - 1) b = 0;
    // The pair's sum is rounded once, so that a full one is exactly 256.
    const std::uint16_t total = Weight(a + b);
    const std::uint16_t own = std::min(Weight(a), total);
    taps[static_cast<std::size_t>(t)] = {std::clamp(first, 0, sourceSize - 1), own,
                                         static_cast<std::uint16_t>(total - own)};
  }
  return taps;
}

}  // namespace frontend
