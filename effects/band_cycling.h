// Two rings of eight green levels, DAC entries 16-23 and 24-31, turned one place toward the
// lower entries on every call and written back as pure greens.
#pragma once

#include <array>
#include <cstdint>

#include "data/picture_layout.h"

namespace intro {

// GreenBand[i] is the green level of DAC entry i, for i = 16 to 31.
class GreenLevels {
 public:
  std::uint8_t& operator[](int entry) { return levels_[entry - kFirstBandEntry]; }
  std::uint8_t operator[](int entry) const { return levels_[entry - kFirstBandEntry]; }

 private:
  std::array<std::uint8_t, 2 * kBandLength> levels_{};
};

void CycleBands();

}  // namespace intro
