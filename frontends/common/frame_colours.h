// What the display shows, as colours: the DAC's 6-bit levels scaled to 8 bits, and the visible
// screen through them.
#pragma once

#include <array>
#include <cstdint>

#include "pc/dac.h"
#include "pc/vga.h"

namespace frontend {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};
using Palette8 = std::array<Rgb, pc::kDacEntries>;

Palette8 PaletteAs8Bit(const pc::Dac& dac);

// 0xAARRGGBB words for the 320x200 screen, black while the refresh is off or in text mode.
void DisplayedFrameAsArgb(const pc::Vga& vga, const pc::Dac& dac, std::uint32_t* out);

}  // namespace frontend
