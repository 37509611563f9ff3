// The one PNG writer: libpng set up once for every picture the programs write, indexed (the
// capture's dumps, the window's screenshots) or RGBA (the icon). Encoded in memory, so each
// caller writes and checks its file as it writes every other one.
#pragma once

#include <cstdint>
#include <string>

#include "frontends/shared/frame_colours.h"

namespace frontend {

struct PngPicture {
  int width = 0;
  int height = 0;
  // Row by row with no gaps: one colour index a pixel when there is a palette, else four bytes
  // (R, G, B, A, not premultiplied).
  const std::uint8_t* pixels = nullptr;
  const Palette8* palette = nullptr;  // all 256 entries are written
};

// The PNG file's bytes; throws std::runtime_error when libpng fails.
std::string EncodePng(const PngPicture& picture);

}  // namespace frontend
