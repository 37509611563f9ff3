/*
 * Supplies AveragedTaps with the light at one source coordinate: for columns the edge glow alone,
 * for rows the same glow dimmed by the scan-line beam.
 */
#include "frontends/looks/look_vga.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frontend {

namespace {

// The glow of the nearer edge at u, and which neighbour gets it.
AxisLight Glow(double u, int sourceSize, double reach) {
  const double f = u - std::floor(u);
  const double e = std::min(f, 1 - f);
  const int neighbour = f < 0.5 ? -1 : 1;
  const int q = static_cast<int>(std::floor(u)) + neighbour;
  // With reach 0.125, u = 3.0625 gives e = 0.0625 and g = 0.25: pixel 3 keeps 0.75, pixel 2 gets
  // 0.25.
  const double g = q < 0 || q >= sourceSize ? 0 : VgaLook::kGlowAtEdge * std::max(0.0, 1 - e / reach);
  return {1 - g, g, neighbour};
}

}  // namespace

AxisTaps VgaColumnTaps(int sourceSize, int targetSize) {
  return AveragedTaps(sourceSize, targetSize,
                      [sourceSize](double u) { return Glow(u, sourceSize, VgaLook::kColumnReach); });
}

AxisTaps VgaRowTaps(int sourceSize, int targetSize) {
  const int lines = VgaLook::LinesPerRow(sourceSize, targetSize);
  return AveragedTaps(sourceSize, targetSize, [sourceSize, lines](double u) {
    // For 200 rows on 800, lines is 2: u = 0.25 has phase 0.5 and beam 1, u = 0.5 phase 0 and beam
    // 0.7.
    const double phase = lines * u - std::floor(lines * u);
    const double c = std::cos(std::numbers::pi * phase);
    const double beam = 1 - VgaLook::kLineDepth * c * c;
    AxisLight light = Glow(u, sourceSize, VgaLook::kRowReach);
    light.own *= beam;
    light.other *= beam;
    return light;
  });
}

}  // namespace frontend
