#include "frontends/web/frame_image.h"

namespace web {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Little-endian, so the bytes in memory read R, G, B, A.
std::uint32_t AsRgba(const frontend::Rgb& c) {
  return kOpaque | static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.r;
}

}  // namespace

void FrameImage::Draw(const pc::Vga& vga, const pc::Dac& dac) {
  image_.Read(vga, dac);
  std::array<std::uint32_t, pc::kDacEntries> colours{};
  for (int i = 0; i < pc::kDacEntries; ++i) colours[i] = AsRgba(image_.palette[i]);
  for (int i = 0; i < pc::kVisibleBytes; ++i) pixels_[i] = colours[image_.pixels[i]];
}

}  // namespace web
