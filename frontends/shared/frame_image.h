// The displayed frame at its own size, 320x200 32-bit pixels, each the colour of its screen byte
// in the monitor image (monitor_image.h), so black while the refresh is off or the card is in
// text mode: the page's canvas#screen and the libretro core's frames, each in its pixel format;
// and the text screen's dots in the same formats.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "frontends/shared/frame_scaler.h"
#include "frontends/shared/monitor_image.h"
#include "frontends/shared/rgb.h"
#include "pc/screen_geometry.h"

namespace frontend {

// A colour as a canvas's ImageData holds it: R, G, B, A in memory order (little-endian).
constexpr std::uint32_t AsRgba(const Rgb& c) {
  return 0xFF000000u | static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.r;
}

// A colour as libretro's XRGB8888: 0x00RRGGBB.
constexpr std::uint32_t AsXrgb(const Rgb& c) {
  return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

// A picture of text colour numbers (a text screen's dots, text_screen_pixels.h) as pixels.
std::vector<std::uint32_t> InTextColours(std::span<const std::uint8_t> dots, const PixelOf& pixelOf);

class FrameImage {
 public:
  explicit FrameImage(PixelOf pixelOf) : pixelOf_(std::move(pixelOf)) {}

  // What the monitor image shows.
  void Draw(const MonitorImage& image) { Draw(image, {0, 0, pc::kScreenWidth, pc::kScreenHeight}); }
  // What it shows in `box`, where it changed since the last drawing; the rest is kept.
  void Draw(const MonitorImage& image, const Area& box);
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }

 private:
  PixelOf pixelOf_;
  std::array<std::uint32_t, pc::kVisibleBytes> pixels_{};
};

}  // namespace frontend
