// What the monitor shows for one refresh, as every front end takes it: the card's mode, whether
// the picture is blank, the 320x200 colour indices and the 256 colours they stand for (8-bit).
// The picture is blank while the refresh is off and in text mode, which the graphics path of
// every front end shows as black (the text screen reaches people as text, after the show).
#pragma once

#include <array>
#include <cstdint>

#include "frontends/shared/frame_colours.h"
#include "pc/dac.h"
#include "pc/screen_geometry.h"
#include "pc/vga.h"

namespace frontend {

using IndexedFrame = std::array<std::uint8_t, pc::kVisibleBytes>;

struct MonitorImage {
  pc::VideoMode mode = pc::VideoMode::kText80x25;
  bool blank = true;
  IndexedFrame pixels{};  // all 0 while blank
  Palette8 palette{};     // all black while blank

  // Becomes what the display shows now, as a retrace begins. Filled in place: at 65 KB the image
  // is too large for the page's stack.
  void Read(const pc::Vga& vga, const pc::Dac& dac);
};

}  // namespace frontend
