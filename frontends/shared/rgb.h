// A colour as a viewer sees it: 8 bits a component, the scale of PNG files, terminals, pages and
// SDL surfaces. The DAC's own 6-bit levels stay raw bytes (pc::Dac::Levels) until they become
// one of these, always through pc::LevelTo8Bit.
#pragma once

#include <cstdint>
#include <functional>

#include "pc/dac.h"

namespace frontend {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A front end's pixel of a colour, in the pixel format of its display: a fixed one (the page's
// RGBA, libretro's XRGB8888), or one a library knows only at run time (an SDL surface's). Asked
// once a colour, never once a pixel.
using PixelOf = std::function<std::uint32_t(const Rgb&)>;

// The colour three 6-bit DAC levels show.
constexpr Rgb RgbOfLevels(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return {pc::LevelTo8Bit(r), pc::LevelTo8Bit(g), pc::LevelTo8Bit(b)};
}

}  // namespace frontend
