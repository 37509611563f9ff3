// Two rings of eight green levels, DAC entries 16-23 and 24-31, turned one place toward the
// lower entries on every call and written back as pure greens.
#pragma once

#include <array>
#include <cstdint>

namespace intro {

inline constexpr int kFirstBandEntry = 16;
inline constexpr int kSecondBandEntry = 24;
inline constexpr int kBandLength = 8;
inline constexpr int kLastBandEntry = 31;

// GreenBand[i] is the green level of DAC entry i, for i = 16 to 31.
class GreenLevels {
 public:
  std::uint8_t& operator[](int entry) { return levels_[entry - kFirstBandEntry]; }
  std::uint8_t operator[](int entry) const { return levels_[entry - kFirstBandEntry]; }

 private:
  std::array<std::uint8_t, 2 * kBandLength> levels_{};
};
extern GreenLevels GreenBand;

void CycleBands();

}  // namespace intro
