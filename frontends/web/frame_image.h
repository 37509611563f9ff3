// The displayed frame as the page's canvas takes it: 320x200 pixels of RGBA bytes, each the
// colour of its screen byte in the monitor image (frontends/core/monitor_image.h), so black while
// the refresh is off or the card is in text mode (the page shows the text screen as text, after
// the show).
#pragma once

#include <array>
#include <cstdint>

#include "frontends/core/monitor_image.h"
#include "pc/screen_geometry.h"

namespace web {

// A colour as a canvas's ImageData holds it: R, G, B, A in memory order (little-endian).
constexpr std::uint32_t AsRgba(const frontend::Rgb& c) {
  return 0xFF000000u | static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.r;
}

class FrameImage {
 public:
  // What the monitor image shows.
  void Draw(const frontend::MonitorImage& image);
  const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }

 private:
  std::array<std::uint32_t, pc::kVisibleBytes> pixels_{};  // R, G, B, A in memory order
};

}  // namespace web
