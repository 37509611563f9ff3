/*
 * Turns the palette into pixel words once per frame, so that each pixel costs just one table
 * look-up.
 */
#include "frontends/core/frame_image.h"

namespace frontend {

void FrameImage::Draw(const MonitorImage& image) {
  std::array<std::uint32_t, pc::kDacEntries> colours{};
  for (int i = 0; i < pc::kDacEntries; ++i) colours[i] = pixelOf_(image.palette[i]);
  for (int i = 0; i < pc::kVisibleBytes; ++i) pixels_[i] = colours[image.pixels[i]];
}

}  // namespace frontend
