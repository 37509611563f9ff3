// The look `pixels`: nearest pixels. On an axis of n source and N target positions, target
// position t shows source floor((t + 1/2) * n / N): every source pixel becomes a whole block and
// no colour is mixed, but at a size that is no whole multiple the blocks are of two sizes.
#pragma once

#include <vector>

namespace frontend {

// The first target position of each source position (n + 1 entries; the last closes the last).
std::vector<int> NearestStarts(int sourceSize, int targetSize);

}  // namespace frontend
