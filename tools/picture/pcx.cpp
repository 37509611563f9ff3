#include "pcx.h"

#include <algorithm>

namespace picture {

namespace {

constexpr std::uint8_t kRunFlag = 0xC0;
constexpr std::uint8_t kRunCountMask = 0x3F;
constexpr std::size_t kMaxRun = 63;

void PutWord(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::vector<std::uint8_t> EncodeRow(std::span<const std::uint8_t> row) {
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  while (i < row.size()) {
    const std::uint8_t value = row[i];
    std::size_t run = 1;
    while (i + run < row.size() && row[i + run] == value && run < kMaxRun) ++run;
    if (run == 1 && value < kRunFlag) {
      out.push_back(value);  // a lone pixel below 0xC0 stands for itself
    } else {
      out.push_back(static_cast<std::uint8_t>(kRunFlag | run));
      out.push_back(value);
    }
    i += run;
  }
  return out;
}

std::vector<std::uint8_t> EncodePcx(const Image& image, const Palette& palette) {
  std::vector<std::uint8_t> out(kHeaderSize, 0);
  out[0] = 0x0A;  // manufacturer
  out[1] = 5;     // version with a 256-colour palette
  out[2] = 1;     // run-length encoding
  out[3] = 8;     // bits per pixel
  PutWord(out, 4, 0);
  PutWord(out, 6, 0);
  PutWord(out, 8, kWidth - 1);
  PutWord(out, 10, kHeight - 1);
  PutWord(out, 12, kWidth);   // the screen's resolution stands in for the DPI fields
  PutWord(out, 14, kHeight);
  out[65] = 1;  // planes
  PutWord(out, 66, kWidth);  // bytes per line; even, so rows carry no padding
  PutWord(out, 68, 1);       // colour palette
  for (int y = 0; y < kHeight; ++y) {
    const auto row = std::span(image.pixels).subspan(static_cast<std::size_t>(y) * kWidth, kWidth);
    const auto bytes = EncodeRow(row);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  out.push_back(kPaletteMarker);
  for (const Rgb& c : palette) {
    out.push_back(StoreLevel(c.r));
    out.push_back(StoreLevel(c.g));
    out.push_back(StoreLevel(c.b));
  }
  return out;
}

DecodedRows DecodeRows(std::span<const std::uint8_t> file) {
  // The show's screen is a 64 KiB window addressed with 16-bit offsets; a run may write up to
  // 63 bytes past the last row.
  std::vector<std::uint8_t> screen(0x10000 + kMaxRun, 0);
  const std::size_t readable = std::min(file.size(), kReadLimit);
  auto byteAt = [&](std::size_t at) -> std::uint8_t { return at < readable ? file[at] : 0; };
  std::size_t source = kHeaderSize;
  std::size_t used = kHeaderSize;
  for (int y = 0; y < kHeight; ++y) {
    auto destination = static_cast<std::uint16_t>(y * kWidth);
    int written = 0;
    while (written < kWidth) {
      const std::uint8_t b = byteAt(source++);
      if (b >= kRunFlag) {
        const int count = b & kRunCountMask;
        const std::uint8_t value = byteAt(source++);
        for (int k = 0; k < count; ++k) screen[static_cast<std::size_t>(destination) + k] = value;
        destination = static_cast<std::uint16_t>(destination + count);
        written += count;
      } else {
        screen[destination] = b;
        destination = static_cast<std::uint16_t>(destination + 1);
        ++written;
      }
    }
    used = source;
  }
  DecodedRows decoded;
  std::copy_n(screen.begin(), decoded.image.pixels.size(), decoded.image.pixels.begin());
  decoded.dataEnd = used;
  return decoded;
}

Palette ReadPalette(std::span<const std::uint8_t> file) {
  Palette palette{};
  const std::size_t start = file.size() - kPaletteBytes;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {static_cast<std::uint8_t>(file[start + 3 * i] >> 2),
                  static_cast<std::uint8_t>(file[start + 3 * i + 1] >> 2),
                  static_cast<std::uint8_t>(file[start + 3 * i + 2] >> 2)};
  }
  return palette;
}

}  // namespace picture
