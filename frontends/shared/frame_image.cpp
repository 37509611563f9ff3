/*
 * Both conversions call pixelOf once per table entry and not per pixel, so a pixel costs one
 * look-up.
 */
#include "frontends/shared/frame_image.h"

#include <algorithm>

#include "frontends/shared/text_colours.h"

namespace frontend {

std::vector<std::uint32_t> InTextColours(std::span<const std::uint8_t> dots, const PixelOf& pixelOf) {
  std::array<std::uint32_t, kTextColours.size()> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = pixelOf(kTextColours[i]);
  std::vector<std::uint32_t> pixels(dots.size());
  // Every dot must be below kTextColours.size(), as the look-up does not check it.
  std::transform(dots.begin(), dots.end(), pixels.begin(), [&colours](std::uint8_t colour) { return colours[colour]; });
  return pixels;
}

void FrameImage::Draw(const MonitorImage& image, const Area& box) {
  if (box.width <= 0 || box.height <= 0) return;
  std::array<std::uint32_t, pc::kDacEntries> colours{};
  for (int i = 0; i < pc::kDacEntries; ++i) colours[i] = pixelOf_(image.palette[i]);
  for (int y = box.y; y < box.y + box.height; ++y) {
    // The box must lie within the screen, since nothing clips it; at x 10, y 2 the row starts at 2
    // * 320 + 10 = 650.
    const std::size_t first = static_cast<std::size_t>(y) * pc::kScreenWidth + box.x;
    for (std::size_t i = first; i < first + box.width; ++i) pixels_[i] = colours[image.pixels[i]];
  }
}

}  // namespace frontend
