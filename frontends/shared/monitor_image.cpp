/*
 * Copies the card's screen and colours, so later writes to either leave the image as read.
 */
#include "frontends/shared/monitor_image.h"

#include <algorithm>

namespace frontend {

void MonitorImage::Read(const pc::Vga& vga, const pc::Dac& dac) {
  mode = vga.Mode();
  blank = !vga.RefreshOn() || mode != pc::VideoMode::kGraphics320x200;
  if (blank) {
    // The image is reused, so the last frame must be cleared.
    pixels.fill(0);
    palette.fill({});
    return;
  }
  std::copy_n(vga.Window().begin(), pc::kVisibleBytes, pixels.begin());
  palette = PaletteAs8Bit(dac);
}

}  // namespace frontend
