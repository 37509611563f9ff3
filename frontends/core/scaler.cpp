#include "frontends/core/scaler.h"

#include <stdexcept>
#include <string>

#include "frontends/core/look_pixels.h"
#include "frontends/core/look_sharp.h"
#include "frontends/core/look_vga.h"

namespace frontend {

namespace {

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

AxisReach NearestReach(const std::vector<int>& starts) {
  AxisReach reach{starts, std::vector<int>(starts.begin() + 1, starts.end())};
  reach.end.push_back(starts.back());
  return reach;
}

// One component of a mixed pixel: a and b in their shares of 256, the rest black, rounded.
inline std::uint8_t Mixed(unsigned a, unsigned b, unsigned black, unsigned wa, unsigned wb) {
  return static_cast<std::uint8_t>((a * wa + b * wb + black * (kWholeWeight - wa - wb) + kWholeWeight / 2) >> 8);
}

// A mixed pixel of B bytes; four bytes are mixed two components at a time in one word, with the
// same rounding as Mixed.
template <int B>
inline void MixPixel(const std::uint8_t* a, const std::uint8_t* b, const BlackBytes& black, unsigned wa, unsigned wb,
                     std::uint8_t* to) {
  if constexpr (B == 4) {
    std::uint32_t x, y, k;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    std::memcpy(&k, black.data(), 4);
    const unsigned wk = kWholeWeight - wa - wb;
    constexpr std::uint32_t kEven = 0x00FF00FF;
    constexpr std::uint32_t kHalf = 0x00800080;
    const std::uint32_t even = (((x & kEven) * wa + (y & kEven) * wb + (k & kEven) * wk + kHalf) >> 8) & kEven;
    const std::uint32_t odd =
        (((x >> 8) & kEven) * wa + ((y >> 8) & kEven) * wb + ((k >> 8) & kEven) * wk + kHalf) & ~kEven;
    const std::uint32_t mixed = even | odd;
    std::memcpy(to, &mixed, 4);
  } else {
    for (int i = 0; i < B; ++i) to[i] = Mixed(a[i], b[i], black[static_cast<std::size_t>(i)], wa, wb);
  }
}

// Source row `from` (pixels of B bytes) stretched across target columns `columns` into `to`
// (which holds target column columns.first first).
template <int B>
void StretchRow(const std::uint8_t* from, const AxisTaps& taps, Span columns, const BlackBytes& black, std::uint8_t* to) {
  for (int t = columns.first; t < columns.end; ++t, to += B) {
    const AxisTap& tap = taps[static_cast<std::size_t>(t)];
    const std::uint8_t* a = from + tap.first * B;
    if (tap.Solid()) {
      std::memcpy(to, a, B);
      continue;
    }
    MixPixel<B>(a, tap.next != 0 ? a + B : a, black, tap.weight, tap.next, to);
  }
}

// One target row from two stretched source rows; `black` holds black for each byte of the row,
// or is null where black is all zeros (RGB, the window's XRGB), which saves a third of the work.
// Plain loops over bytes, which the compiler turns into vector code, on x86-64 Linux also in a
// version for AVX2 that runs where the processor has it (a row of the vga look is all mixing).
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void MixRows(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* black, unsigned wa, unsigned wb,
             std::uint8_t* to, std::size_t bytes) {
  const unsigned wk = kWholeWeight - wa - wb;
  constexpr unsigned kHalf = kWholeWeight / 2;
  if (black != nullptr) {
    for (std::size_t i = 0; i < bytes; ++i) {
      to[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * wa + b[i] * wb + black[i] * wk + kHalf) >> 8);
    }
  } else if (wb != 0) {
    for (std::size_t i = 0; i < bytes; ++i) {
      to[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * wa + b[i] * wb + kHalf) >> 8);
    }
  } else {
    for (std::size_t i = 0; i < bytes; ++i) to[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * wa + kHalf) >> 8);
  }
}

}  // namespace

Scaler::Scaler(Look look, Size source, Size target) : look_(look), source_(source), target_(target) {
  if (look == Look::kPixels) {
    columnStarts_ = NearestStarts(source.width, target.width);
    rowStarts_ = NearestStarts(source.height, target.height);
    columnReach_ = NearestReach(columnStarts_);
    rowReach_ = NearestReach(rowStarts_);
    if (source.width > 0 && target.width % source.width == 0) columnWidth_ = target.width / source.width;
    return;
  }
  if (look == Look::kSharp) {
    columnTaps_ = SharpTaps(source.width, target.width);
    rowTaps_ = SharpTaps(source.height, target.height);
  } else {
    columnTaps_ = VgaColumnTaps(source.width, target.width);
    rowTaps_ = VgaRowTaps(source.height, target.height);
  }
  columnReach_ = ReachOf(columnTaps_, source.width);
  rowReach_ = ReachOf(rowTaps_, source.height);
}

void Scaler::Mix(Span rows, Span columns, int bytesPerPixel, const std::function<const std::uint8_t*(int)>& sourceRow,
                 std::uint8_t* to, std::ptrdiff_t stride, BlackBytes black) const {
  if (rows.Empty() || columns.Empty()) return;
  const auto bytes = static_cast<std::size_t>(columns.Length() * bytesPerPixel);
  blackRow_.resize(bytes);
  for (std::size_t i = 0; i < bytes; ++i) blackRow_[i] = black[i % static_cast<std::size_t>(bytesPerPixel)];
  stretchedRow_ = {-1, -1};
  const auto stretched = [&](int r) -> const std::uint8_t* {
    const auto slot = static_cast<std::size_t>(r & 1);
    std::vector<std::uint8_t>& row = stretched_[slot];
    if (stretchedRow_[slot] == r) return row.data();
    row.resize(bytes);
    const std::uint8_t* from = sourceRow(r);
    switch (bytesPerPixel) {
      case 1:
        StretchRow<1>(from, columnTaps_, columns, black, row.data());
        break;
      case 3:
        StretchRow<3>(from, columnTaps_, columns, black, row.data());
        break;
      case 4:
        StretchRow<4>(from, columnTaps_, columns, black, row.data());
        break;
      default:
        throw std::logic_error("looks that mix take 8-bit components, not pixels of " + std::to_string(bytesPerPixel) +
                               " bytes");
    }
    stretchedRow_[slot] = r;
    return row.data();
  };
  for (int y = rows.first; y < rows.end; ++y) {
    const AxisTap& tap = rowTaps_[static_cast<std::size_t>(y)];
    std::uint8_t* out = to + y * stride + static_cast<std::ptrdiff_t>(columns.first) * bytesPerPixel;
    const std::uint8_t* a = stretched(tap.first);
    if (tap.Solid()) {
      std::memcpy(out, a, bytes);
    } else {
      const std::uint8_t* b = tap.next != 0 ? stretched(tap.first + 1) : a;
      MixRows(a, b, black == BlackBytes{} ? nullptr : blackRow_.data(), tap.weight, tap.next, out, bytes);
    }
  }
}

void Scaler::ScalePlane(const PlaneView& from, const PlaneView& to, int bytesPerPixel, BlackBytes black) const {
  if (look_ != Look::kPixels) {
    const auto sourceRow = [&from](int r) { return from.data + static_cast<std::ptrdiff_t>(r) * from.stride; };
    return Mix({0, target_.height}, {0, target_.width}, bytesPerPixel, sourceRow, to.data, to.stride, black);
  }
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
