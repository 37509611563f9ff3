// The one PCX decoder, as the show runs it: the picture's window from the header, then each
// row's run-length bytes, counted in pixels, straight onto a screen of 16-bit offsets. The show
// decodes onto the card's screen memory (runtime/pcx_display.cpp); the picture tool decodes the
// same bytes onto a plain 320x200 array to check what the show will see.
//
// A Screen offers Poke(offset, value) and Fill(offset, count, value); offsets wrap at 65536.
#pragma once

#include <cstdint>

#include "data/picture_layout.h"

namespace intro {

// The file's bytes in memory, a block of kPcxBufferSize that `bytes[i]` reads. Bytes past the
// end of the block read as 0, so no header and no encoded data can make the decoder read outside
// it. `Bytes` is a pointer, or the DOS program's far address of a block in a segment of its own.
template <class Bytes>
struct PcxBufferAt {
  Bytes bytes{};
  std::uint8_t At(std::uint32_t position) const { return position < kPcxBufferSize ? bytes[position] : 0; }
  std::uint16_t WordAt(std::uint32_t position) const {
    return static_cast<std::uint16_t>(At(position) | At(position + 1) << 8);
  }
};
using PcxBuffer = PcxBufferAt<const std::uint8_t*>;

struct PcxWindow {
  std::uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

template <class Bytes>
PcxWindow ReadWindow(const PcxBufferAt<Bytes>& buffer) {
  return {buffer.WordAt(4), buffer.WordAt(6), buffer.WordAt(8), buffer.WordAt(10)};
}

namespace pcx {
inline constexpr std::uint8_t kRunMarker = 0xC0;
inline constexpr std::uint8_t kRunCountMask = 0x3F;
inline constexpr std::uint32_t kOddWidthPadding = 2;
}  // namespace pcx

// The row is counted in pixels rather than by comparing 16-bit offsets, so a row that crosses
// the end of the screen window wraps with every other offset instead of ending early.
template <class Screen, class Bytes>
void DecodePcxRow(Screen& screen, std::uint16_t width, const PcxBufferAt<Bytes>& buffer, std::uint32_t& source,
                  std::uint16_t& destination) {
  std::uint32_t written = 0;
  while (written < width) {
    if (source >= kPcxBufferSize) {  // past the buffer every byte reads 0: one pixel of 0 each
      screen.Fill(destination, width - written, 0);
      destination = static_cast<std::uint16_t>(destination + (width - written));
      written = width;
      break;
    }
    const std::uint8_t b = buffer.At(source++);
    if (b >= pcx::kRunMarker) {
      const std::uint8_t count = b & pcx::kRunCountMask;
      const std::uint8_t value = buffer.At(source++);
      screen.Fill(destination, count, value);  // written whole, even past the row end
      destination = static_cast<std::uint16_t>(destination + count);
      written += count;
    } else {
      screen.Poke(destination, b);
      destination = static_cast<std::uint16_t>(destination + 1);
      ++written;
    }
  }
  if (width % 2 != 0) source += pcx::kOddWidthPadding;
}

// Decodes the picture with its top-left corner at (x0, y0). Returns the position just past the
// last byte the rows used.
template <class Screen, class Bytes>
std::uint32_t DecodePcx(Screen& screen, std::int16_t x0, std::int16_t y0, const PcxBufferAt<Bytes>& buffer) {
  const PcxWindow window = ReadWindow(buffer);
  const auto width = static_cast<std::uint16_t>(window.xMax - window.xMin + 1);
  const auto height = static_cast<std::int16_t>(window.yMax - window.yMin + 1);
  std::uint32_t source = kPcxHeaderSize;
  auto rowStart = static_cast<std::uint16_t>(kScreenWidth * y0 + x0);
  for (std::int16_t row = 0; row < height; ++row) {
    std::uint16_t destination = rowStart;
    DecodePcxRow(screen, width, buffer, source, destination);
    rowStart = static_cast<std::uint16_t>(rowStart + kScreenWidth);
  }
  return source;
}

}  // namespace intro
