// Paints the show's picture from the art sources: the chrome logo, the sunset panel, the steel
// bars, the font strip and the green floor that the show's colour cycling sets in motion.
#pragma once

#include <cstdint>
#include <vector>

#include "art.h"
#include "pcx.h"

namespace picture {

Image PaintPicture(const Art& art);

// The whole file: PaintPicture encoded with the art's palette.
std::vector<std::uint8_t> BuildPicture(const Art& art);

}  // namespace picture
