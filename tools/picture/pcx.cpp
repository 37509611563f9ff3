#include "pcx.h"

#include <algorithm>

#include "runtime/pcx_decoder.h"

namespace picture {

namespace {

constexpr std::uint8_t kRunFlag = intro::pcx::kRunMarker;
constexpr std::size_t kMaxRun = intro::pcx::kRunCountMask;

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
  std::vector<std::uint8_t> out(intro::kPcxHeaderSize, 0);
  out[0] = 0x0A;  // manufacturer
  out[1] = 5;     // version with a 256-colour palette
  out[2] = 1;     // run-length encoding
  out[3] = 8;     // bits per pixel
  PutWord(out, 4, 0);
  PutWord(out, 6, 0);
  PutWord(out, 8, pc::kScreenWidth - 1);
  PutWord(out, 10, pc::kScreenHeight - 1);
  PutWord(out, 12, pc::kScreenWidth);  // the screen's resolution stands in for the DPI fields
  PutWord(out, 14, pc::kScreenHeight);
  out[65] = 1;                         // planes
  PutWord(out, 66, pc::kScreenWidth);  // bytes per line; even, so rows carry no padding
  PutWord(out, 68, 1);                 // colour palette
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    const auto row = std::span(image.pixels).subspan(static_cast<std::size_t>(y) * pc::kScreenWidth, pc::kScreenWidth);
    const auto bytes = EncodeRow(row);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  out.push_back(kPaletteMarker);
  for (const DacLevels& c : palette) {
    out.push_back(StoreLevel(c.r));
    out.push_back(StoreLevel(c.g));
    out.push_back(StoreLevel(c.b));
  }
  return out;
}

namespace {

// The decoder's view of a plain 320x200 picture: offsets wrap at 65536 as on the card, and what
// lands past the visible screen is never seen, so it is dropped.
struct PlainScreen {
  Image& image;
  void Poke(std::uint16_t offset, std::uint8_t value) {
    if (offset < image.pixels.size()) image.pixels[offset] = value;
  }
  void Fill(std::uint16_t offset, std::uint32_t count, std::uint8_t value) {
    for (std::uint32_t i = 0; i < count; ++i) Poke(static_cast<std::uint16_t>(offset + i), value);
  }
};

}  // namespace

DecodedRows DecodeRows(std::span<const std::uint8_t> file) {
  // What the show has in memory: at most the read limit of the file, zeros after it.
  std::vector<std::uint8_t> block(intro::kPcxBufferSize, 0);
  std::copy_n(file.begin(), std::min<std::size_t>(file.size(), intro::kPcxReadLimit), block.begin());
  DecodedRows decoded;
  PlainScreen screen{decoded.image};
  decoded.dataEnd = intro::DecodePcx(screen, 0, 0, intro::PcxBuffer{block.data()});
  return decoded;
}

Palette ReadPalette(std::span<const std::uint8_t> file) {
  Palette palette{};
  const std::size_t start = file.size() - pc::kDacBytes;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {static_cast<std::uint8_t>(file[start + 3 * i] >> 2),
                  static_cast<std::uint8_t>(file[start + 3 * i + 1] >> 2),
                  static_cast<std::uint8_t>(file[start + 3 * i + 2] >> 2)};
  }
  return palette;
}

}  // namespace picture
