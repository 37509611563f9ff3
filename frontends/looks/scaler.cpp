#include "frontends/looks/scaler.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "frontends/looks/look_pixels.h"
#include "frontends/looks/look_sharp.h"
#include "frontends/looks/look_vga.h"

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

// One target row from two stretched source rows; `black` holds black for each byte of the row,
// or is null where black is all zeros (RGB, the window's XRGB), which saves a third of the work.
// Plain loops over bytes, which the compiler turns into vector code, on x86-64 Linux also in a
// version for AVX2 that runs where the processor has it (a row of the vga look is all mixing).
// The loader picks the version (an ifunc), which the build says the system has (INTRO_HAVE_IFUNC).
#if defined(INTRO_HAVE_IFUNC) && defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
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
    for (std::size_t i = 0; i < bytes; ++i)
      to[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * wa + kHalf) >> 8);
  }
}

// Bytes `shared` of each 4-byte pixel of a row set to those of `value`.
void SetSharedBytes(std::uint8_t* row, std::size_t pixels, std::uint32_t shared, std::uint32_t value) {
  for (std::size_t i = 0; i < pixels; ++i, row += 4) {
    std::uint32_t pixel;
    std::memcpy(&pixel, row, 4);
    pixel = (pixel & ~shared) | value;
    std::memcpy(row, &pixel, 4);
  }
}

}  // namespace

// Each look's own tables; a switch with no default, so that a new look is a compiler's warning
// here rather than another look's taps.
Scaler::Scaler(Look look, Size source, Size target) : look_(look), source_(source), target_(target) {
  switch (look) {
    case Look::kPixels:
      columnStarts_ = NearestStarts(source.width, target.width);
      rowStarts_ = NearestStarts(source.height, target.height);
      columnReach_ = NearestReach(columnStarts_);
      rowReach_ = NearestReach(rowStarts_);
      if (source.width > 0 && target.width % source.width == 0) columnWidth_ = target.width / source.width;
      return;
    case Look::kSharp:
      columnTaps_ = SharpTaps(source.width, target.width);
      rowTaps_ = SharpTaps(source.height, target.height);
      break;
    case Look::kVga:
      columnTaps_ = VgaColumnTaps(source.width, target.width);
      rowTaps_ = VgaRowTaps(source.height, target.height);
      break;
  }
  columnStretch_ = RowStretch(columnTaps_, source.width);
  columnReach_ = ReachOf(columnTaps_, source.width);
  rowReach_ = ReachOf(rowTaps_, source.height);
}

void Scaler::Mix(Span rows, Span columns, int bytesPerPixel, const SourceRow& sourceRow, std::uint8_t* to,
                 std::ptrdiff_t stride, BlackBytes black, std::uint32_t shared, std::uint32_t sharedValue) const {
  if (rows.Empty() || columns.Empty()) return;
  if (bytesPerPixel != 1 && bytesPerPixel != 3 && bytesPerPixel != 4) {
    throw std::logic_error("looks that mix take 8-bit components, not pixels of " + std::to_string(bytesPerPixel) +
                           " bytes");
  }
  const auto bytes = static_cast<std::size_t>(columns.Length() * bytesPerPixel);
  // A row of black is needed only where black is not all zeros (the recorder's Y and chroma).
  const bool blackIsZero = black == BlackBytes{};
  if (!blackIsZero) {
    blackRow_.resize(bytes);
    for (std::size_t i = 0; i < bytes; ++i) blackRow_[i] = black[i % static_cast<std::size_t>(bytesPerPixel)];
  }
  const Span read{columnStretch_.SourceFirst(columns.first), columnStretch_.SourceEnd(columns.end)};
  stretchedRow_ = {-1, -1};
  const auto stretched = [&](int r) -> const std::uint8_t* {
    const auto slot = static_cast<std::size_t>(r & 1);
    std::vector<std::uint8_t>& row = stretched_[slot];
    if (stretchedRow_[slot] == r) return row.data();
    row.resize(bytes);
    const std::uint8_t* from = sourceRow(r, read);
    if (bytesPerPixel == 4) {
      columnStretch_.Stretch<4>(from, columns.first, columns.end, black, row.data());
    } else if (bytesPerPixel == 3) {
      columnStretch_.Stretch<3>(from, columns.first, columns.end, black, row.data());
    } else {
      columnStretch_.Stretch<1>(from, columns.first, columns.end, black, row.data());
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
      MixRows(a, b, blackIsZero ? nullptr : blackRow_.data(), tap.weight, tap.next, out, bytes);
    }
    if (shared != 0 && bytesPerPixel == 4) SetSharedBytes(out, bytes / 4, shared, sharedValue);
  }
}

void Scaler::ScalePlane(const PlaneView& from, const PlaneView& to, int bytesPerPixel, BlackBytes black) const {
  if (look_ != Look::kPixels) {
    const auto sourceRow = [&from](int r, Span) { return from.data + static_cast<std::ptrdiff_t>(r) * from.stride; };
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
