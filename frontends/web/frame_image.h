// The displayed frame as the page's canvas takes it: 320x200 pixels of RGBA bytes, each the
// colour of its screen byte in the monitor image (frontends/core/monitor_image.h), so black while
// the refresh is off or the card is in text mode (the page shows the text screen as text, after
// the show).
#pragma once

#include <array>
#include <cstdint>

#include "frontends/core/monitor_image.h"
#include "pc/dac.h"
#include "pc/screen_geometry.h"
#include "pc/vga.h"

namespace web {

class FrameImage {
 public:
  // What the display shows now.
  void Draw(const pc::Vga& vga, const pc::Dac& dac);
  const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }

 private:
  frontend::MonitorImage image_;
  std::array<std::uint32_t, pc::kVisibleBytes> pixels_{};  // R, G, B, A in memory order
};

}  // namespace web
