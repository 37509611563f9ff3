#include "frontends/looks/look_pixels.h"

namespace frontend {

namespace {

// The first of `size` target positions whose centre falls at or after source position `source`
// of `sourceSize`: target position t shows source floor((t + 1/2) * sourceSize / size).
int FirstTargetOf(int source, int sourceSize, int size) {
  // Smallest t with (2t + 1) * sourceSize >= 2 * source * size.
  const long long need = 2LL * source * size - sourceSize;
  if (need <= 0) return 0;
  return static_cast<int>((need + 2LL * sourceSize - 1) / (2LL * sourceSize));
}

}  // namespace

std::vector<int> NearestStarts(int sourceSize, int size) {
  std::vector<int> starts(static_cast<std::size_t>(sourceSize) + 1);
  for (int s = 0; s <= sourceSize; ++s) starts[static_cast<std::size_t>(s)] = FirstTargetOf(s, sourceSize, size);
  return starts;
}

}  // namespace frontend
