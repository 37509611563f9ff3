#include "frontends/core/scaler.h"

#include <stdexcept>
#include <string>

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

std::vector<int> Starts(int sourceSize, int size) {
  std::vector<int> starts(static_cast<std::size_t>(sourceSize) + 1);
  for (int s = 0; s <= sourceSize; ++s) starts[static_cast<std::size_t>(s)] = FirstTargetOf(s, sourceSize, size);
  return starts;
}

// A pixel of N bytes, copied whole; byte-aligned, so it lies anywhere in a plane.
template <int N>
struct PixelBytes {
  std::uint8_t bytes[N];
};

template <typename Pixel>
void ScaleAs(const Scaler& scaler, const PlaneView& from, const PlaneView& to) {
  const auto same = [](const Pixel& p) { return p; };
  for (int y = 0; y < from.height; ++y) {
    const auto* row = reinterpret_cast<const Pixel*>(from.data + static_cast<std::ptrdiff_t>(y) * from.stride);
    scaler.DrawRow<Pixel>(row, y, {0, from.width}, to.data, to.stride, same);
  }
}

}  // namespace

Scaler::Scaler(Look /*look: kPixels is the only one yet*/, Size source, Size target)
    : source_(source),
      target_(target),
      columnStarts_(Starts(source.width, target.width)),
      rowStarts_(Starts(source.height, target.height)) {
  if (source.width > 0 && target.width % source.width == 0) columnWidth_ = target.width / source.width;
}

void Scaler::ScalePlane(const PlaneView& from, const PlaneView& to, int bytesPerPixel) const {
  switch (bytesPerPixel) {
    case 1:
      return ScaleAs<std::uint8_t>(*this, from, to);
    case 2:
      return ScaleAs<PixelBytes<2>>(*this, from, to);
    case 3:
      return ScaleAs<PixelBytes<3>>(*this, from, to);
    case 4:
      return ScaleAs<PixelBytes<4>>(*this, from, to);
    case 6:
      return ScaleAs<PixelBytes<6>>(*this, from, to);
    case 8:
      return ScaleAs<PixelBytes<8>>(*this, from, to);
    default:
      throw std::logic_error("no plane has pixels of " + std::to_string(bytesPerPixel) + " bytes");
  }
}

}  // namespace frontend
