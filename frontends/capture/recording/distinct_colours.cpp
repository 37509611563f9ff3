/*
 * Maps each palette index to the lowest index of the same colour and rewrites the pixels through
 * that table: if entries 3 and 7 match, 7 becomes 3.
 */
#include "frontends/capture/recording/distinct_colours.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace recording {

void MergeRepeatedColours(frontend::MonitorImage& image) {
  std::array<std::uint8_t, pc::kDacEntries> first{};
  for (int i = 0; i < pc::kDacEntries; ++i) {
    const auto at = std::find(image.palette.begin(), image.palette.end(), image.palette[i]);
    first[i] = static_cast<std::uint8_t>(at - image.palette.begin());
  }
  for (std::uint8_t& index : image.pixels) index = first[index];
}

}  // namespace recording
