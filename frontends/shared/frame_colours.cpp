/*
 * Unpacks the DAC's flat list of levels, three per entry (entry 5 takes levels 15 to 17).
 */
#include "frontends/shared/frame_colours.h"

namespace frontend {

Palette8 PaletteAs8Bit(const pc::Dac& dac) {
  Palette8 palette;
  const auto& levels = dac.Levels();
  for (int i = 0; i < pc::kDacEntries; ++i) {
    palette[i] = RgbOfLevels(levels[i * 3], levels[i * 3 + 1], levels[i * 3 + 2]);
  }
  return palette;
}

}  // namespace frontend
