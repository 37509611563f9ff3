#include "frontends/web/frame_image.h"

#include "frontends/core/frame_colours.h"

namespace web {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Little-endian, so the bytes in memory read R, G, B, A.
std::uint32_t AsRgba(const frontend::Rgb& c) {
  return kOpaque | static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.r;
}

}  // namespace

void FrameImage::Draw(const pc::Vga& vga, const pc::Dac& dac) {
  if (!vga.RefreshOn() || vga.Mode() != pc::VideoMode::kGraphics320x200) {
    pixels_.fill(kOpaque);
    return;
  }
  const frontend::Palette8 palette = frontend::PaletteAs8Bit(dac);
  std::array<std::uint32_t, pc::kDacEntries> colours{};
  for (int i = 0; i < pc::kDacEntries; ++i) colours[i] = AsRgba(palette[i]);
  const pc::ScreenWindow& window = vga.Window();
  for (int i = 0; i < pc::kVisibleBytes; ++i) pixels_[i] = colours[window[i]];
}

}  // namespace web
