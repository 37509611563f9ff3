// A colour as a viewer sees it: 8 bits a component, the scale of PNG files, terminals, pages and
// SDL surfaces. The DAC's own 6-bit levels stay raw bytes (pc::Dac::Levels) until they become
// one of these, always through pc::LevelTo8Bit.
#pragma once

#include <cstdint>

#include "pc/dac.h"

namespace frontend {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour three 6-bit DAC levels show.
constexpr Rgb RgbOfLevels(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return {pc::LevelTo8Bit(r), pc::LevelTo8Bit(g), pc::LevelTo8Bit(b)};
}

}  // namespace frontend
