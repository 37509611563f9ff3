#include "frontends/shared/frame_image.h"

#include <algorithm>

#include "frontends/shared/text_colours.h"

namespace frontend {

std::vector<std::uint32_t> InTextColours(std::span<const std::uint8_t> dots, const PixelOf& pixelOf) {
  std::array<std::uint32_t, kTextColours.size()> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = pixelOf(kTextColours[i]);
  std::vector<std::uint32_t> pixels(dots.size());
  std::transform(dots.begin(), dots.end(), pixels.begin(), [&colours](std::uint8_t colour) { return colours[colour]; });
  return pixels;
}

void FrameImage::Draw(const MonitorImage& image) {
  std::array<std::uint32_t, pc::kDacEntries> colours{};
  for (int i = 0; i < pc::kDacEntries; ++i) colours[i] = pixelOf_(image.palette[i]);
  for (int i = 0; i < pc::kVisibleBytes; ++i) pixels_[i] = colours[image.pixels[i]];
}

}  // namespace frontend
