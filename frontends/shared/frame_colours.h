// The DAC's colours as a viewer sees them: 6-bit levels scaled to 8 bits.
#pragma once

#include <array>

#include "frontends/shared/rgb.h"
#include "pc/dac.h"

namespace frontend {

using Palette8 = std::array<Rgb, pc::kDacEntries>;

Palette8 PaletteAs8Bit(const pc::Dac& dac);

}  // namespace frontend
