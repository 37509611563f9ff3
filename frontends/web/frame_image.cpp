/*
 * Rebuilds the whole RGBA frame from palette indices.
 */
#include "frontends/web/frame_image.h"

namespace web {

void FrameImage::Draw(const frontend::MonitorImage& image) {
  std::array<std::uint32_t, pc::kDacEntries> colours{};
  // Each palette entry is converted once, leaving one lookup per pixel.
  for (int i = 0; i < pc::kDacEntries; ++i) colours[i] = AsRgba(image.palette[i]);
  for (int i = 0; i < pc::kVisibleBytes; ++i) pixels_[i] = colours[image.pixels[i]];
}

}  // namespace web
