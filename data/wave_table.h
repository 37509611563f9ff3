// The logo wave's 36 steps. Over a whole turn they sum to 0, so every row comes home.
#pragma once

#include <array>
#include <cstdint>

namespace intro {

// A table laid out as it reads, which the formatter keeps.
// clang-format off
inline constexpr std::array<std::int16_t, 36> WaveTable = {
    3,  2,  3,  2,  1,  2,  1,  1,  1,  0,  0,  -1,  //
    -1, -2, -1, -2, -3, -2, -3, -2, -3, -2, -1, -2,  //
    -1, -1, -1, 0,  0,  1,  1,  2,  1,  2,  3,  2};
// clang-format on

}  // namespace intro
