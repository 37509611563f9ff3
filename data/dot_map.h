// The dot logo's layout: "x" marks a dot; rows and columns count from 1. It spells the group's
// short name, BOH, in 48 dots.
#pragma once

#include <array>

#include "data/short_string.h"

namespace intro {

// A table laid out as it reads, which the formatter keeps.
// clang-format off
inline constexpr std::array<ShortString, 5> DotMap = {
    "xxx  xxxx xx xx",
    "x  x x  x xx xx",
    "xxx  x  x xxxxx",
    "x  x x  x xx xx",
    "xxx  xxxx xx xx",
};
// clang-format on

}  // namespace intro
