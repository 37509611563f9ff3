#include "frontends/looks/look_sharp.h"

#include "frontends/looks/look_pixels.h"

namespace frontend {

// In whole numbers: measured in 1/N of a source pixel, target position t covers
// [t * n, (t + 1) * n) and pixel p covers [p * N, (p + 1) * N).
AxisTaps SharpTaps(int sourceSize, int targetSize) {
  AxisTaps taps(static_cast<std::size_t>(targetSize));
  const long long n = sourceSize;
  const long long size = targetSize;
  if (size < n) {
    const std::vector<int> starts = NearestStarts(sourceSize, targetSize);
    for (int p = 0; p < sourceSize; ++p) {
      for (int t = starts[static_cast<std::size_t>(p)]; t < starts[static_cast<std::size_t>(p) + 1]; ++t) {
        taps[static_cast<std::size_t>(t)] = {p, kWholeWeight, 0};
      }
    }
    return taps;
  }
  for (long long t = 0; t < size; ++t) {
    const long long start = t * n;
    const long long end = start + n;
    const auto pixel = static_cast<int>(start / size);
    const long long edge = (pixel + 1) * size;
    AxisTap tap{pixel, kWholeWeight, 0};
    if (end > edge && pixel + 1 < sourceSize) {
      // Rounded to the nearest 256th; a blend that rounds to a whole pixel is that pixel.
      const auto next = static_cast<int>(((end - edge) * kWholeWeight + n / 2) / n);
      if (next >= kWholeWeight) {
        tap = {pixel + 1, kWholeWeight, 0};
      } else if (next > 0) {
        tap = {pixel, static_cast<std::uint16_t>(kWholeWeight - next), static_cast<std::uint16_t>(next)};
      }
    }
    taps[static_cast<std::size_t>(t)] = tap;
  }
  return taps;
}

}  // namespace frontend
