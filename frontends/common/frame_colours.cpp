/*
 * Scales the DAC's levels to 8-bit colours and turns the visible screen bytes into opaque ARGB
 * words through a table built for each call.
 */
#include "frontends/common/frame_colours.h"

namespace frontend {

Palette8 PaletteAs8Bit(const pc::Dac& dac) {
  Palette8 palette;
  const auto& levels = dac.Levels();
  for (int i = 0; i < pc::kDacEntries; ++i) {
    // The levels lie flat, three to an entry: entry 2 is levels 6, 7 and 8.
    palette[i] = {pc::LevelTo8Bit(levels[i * 3]), pc::LevelTo8Bit(levels[i * 3 + 1]),
                  pc::LevelTo8Bit(levels[i * 3 + 2])};
  }
  return palette;
}

void DisplayedFrameAsArgb(const pc::Vga& vga, const pc::Dac& dac, std::uint32_t* out) {
  constexpr std::uint32_t kOpaqueBlack = 0xFF000000;
  if (!vga.RefreshOn() || vga.Mode() != pc::VideoMode::kGraphics320x200) {
    // Both paths fill kVisibleBytes words, so `out` needs that much room even for a black frame.
    for (int i = 0; i < pc::kVisibleBytes; ++i) out[i] = kOpaqueBlack;
    return;
  }
  std::array<std::uint32_t, pc::kDacEntries> argb;
  const Palette8 palette = PaletteAs8Bit(dac);
  for (int i = 0; i < pc::kDacEntries; ++i) {
    argb[i] = kOpaqueBlack | std::uint32_t{palette[i].r} << 16 | std::uint32_t{palette[i].g} << 8 | palette[i].b;
  }
  const auto& window = vga.Window();
  for (int i = 0; i < pc::kVisibleBytes; ++i) out[i] = argb[window[i]];
}

}  // namespace frontend
