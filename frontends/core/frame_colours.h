// The DAC's colours as a viewer sees them: 6-bit levels scaled to 8 bits.
#pragma once

#include <array>
#include <cstdint>

#include "pc/dac.h"

namespace frontend {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};
using Palette8 = std::array<Rgb, pc::kDacEntries>;

Palette8 PaletteAs8Bit(const pc::Dac& dac);

}  // namespace frontend
