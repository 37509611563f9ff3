// The program's icon, painted from the picture's own chrome logo. The logo is ten times as wide
// as it is tall, a sliver in a square, so its letters are stacked one above the other on a
// transparent square; the smaller sizes are averaged down from it, the larger ones repeat its
// pixels, so the logo's hard pixel edges stay hard.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "art.h"

namespace picture {

struct RgbaImage {
  int size = 0;                    // square: size x size
  std::vector<std::uint8_t> rgba;  // row by row, four bytes a pixel, not premultiplied
};

// The art is painted at this size; the hicolor theme's usual sizes are made from it.
inline constexpr int kIconArtSize = 128;
inline constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};

RgbaImage PaintIcon(const Art& art);

// Larger: each pixel repeated (nearest); smaller: each pixel the average of the area it covers.
RgbaImage ScaleIcon(const RgbaImage& icon, int size);

}  // namespace picture
