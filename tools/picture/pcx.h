// The picture file: a 320x200 PCX with 8 bits per pixel, run-length rows and a 256-entry
// palette at the end, written and read the way the show reads it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "layout.h"

namespace picture {

// One palette entry as the DAC takes it: three raw 6-bit levels (0-63), red first. Not a colour
// a viewer sees: that is frontend::Rgb, made from these by frontend::RgbOfLevels.
struct DacLevels {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const DacLevels&, const DacLevels&) = default;
};

using Palette = std::array<DacLevels, 256>;

struct Image {
  std::array<std::uint8_t, static_cast<std::size_t>(pc::kScreenWidth) * pc::kScreenHeight> pixels{};
  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * pc::kScreenWidth + x]; }
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * pc::kScreenWidth + x]; }
  friend bool operator==(const Image&, const Image&) = default;
};

// A 6-bit level as a file byte: the show shifts right by 2, other viewers see full range.
constexpr std::uint8_t StoreLevel(std::uint8_t level) { return static_cast<std::uint8_t>((level << 2) | (level >> 4)); }

// One row's run-length bytes. Runs never reach past the row end.
std::vector<std::uint8_t> EncodeRow(std::span<const std::uint8_t> row);

std::vector<std::uint8_t> EncodePcx(const Image& image, const Palette& palette);

// The picture as the show's own decoder leaves it on screen, with the header's window, the
// show's read limit and bytes past the data read as 0.
struct DecodedRows {
  Image image;
  std::size_t dataEnd = 0;  // offset just past the last byte the rows used
};
DecodedRows DecodeRows(std::span<const std::uint8_t> file);

// The last 768 bytes as VGA levels (each byte shifted right by 2). Needs file.size() >= 768.
Palette ReadPalette(std::span<const std::uint8_t> file);

}  // namespace picture
