// The frame a monitor shows at the start of a retrace, as the recorder keeps it: the screen's
// colour indices and the DAC's colours at that moment, or black while the refresh is off (and
// in text mode, which the recorder never shows).
#pragma once

#include <array>
#include <cstdint>

#include "frontends/core/frame_colours.h"
#include "pc/dac.h"
#include "pc/vga.h"

namespace recording {

struct DisplayedFrame {
  std::array<std::uint8_t, pc::kVisibleBytes> indices{};
  frontend::Palette8 palette{};  // all black for the blank frame

  // What the display shows now.
  static DisplayedFrame Seen(const pc::Vga& vga, const pc::Dac& dac);
};

// Points every pixel at the first palette entry of its colour, so that no two colours in use
// are the same. The picture is unchanged; FFmpeg's GIF encoder mixes up a frame whose colours
// in use repeat (as they do all through a fade).
void MergeRepeatedColours(DisplayedFrame& frame);

// A block of pixels of `bytesPerPixel` bytes each, rows `stride` bytes apart.
struct PlaneView {
  std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// Stretches `from` over `to` with nearest pixels: each output pixel takes the source pixel
// under its centre, so every source pixel becomes a whole block and no colour is mixed.
void ScaleNearest(const PlaneView& from, const PlaneView& to, int bytesPerPixel);

}  // namespace recording
