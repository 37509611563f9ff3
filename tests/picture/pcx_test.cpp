// Run-length rows as the show decodes them.
#include <gtest/gtest.h>

#include <vector>

#include "pcx.h"

namespace picture {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct RowCase {
  const char* name;
  Bytes row;
  Bytes encoded;
};

Bytes Repeat(std::uint8_t value, std::size_t count) { return Bytes(count, value); }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(EncodeRow, Table) {
  const std::vector<RowCase> cases = {
      {"lone_pixels_stand_for_themselves", {1, 2, 0xBF}, {1, 2, 0xBF}},
      {"high_values_need_a_run_of_one", {0xC0, 0xFF}, {0xC1, 0xC0, 0xC1, 0xFF}},
      {"equal_pixels_make_a_run", {7, 7, 7}, {0xC3, 7}},
      {"runs_stop_at_63", Repeat(5, 64), {0xFF, 5, 5}},
      {"a_row_of_one_colour", Repeat(0, 320), Concat({{0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0}, {0xC5, 0}})},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeRow(c.row), c.encoded) << c.name;
}

TEST(Pcx, RoundTripKeepsEveryPixelAndPalette) {
  Image image;
  Palette palette{};
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) {
      // Long runs that would reach over the row end, and all values including >= 0xC0.
      image.at(x, y) = static_cast<std::uint8_t>(y % 3 == 0 ? 0xC8 : (x * 7 + y) / (y % 5 + 1));
    }
  }
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>((i / 4) % 64),
                  static_cast<std::uint8_t>(63 - i % 64)};
  }
  const Bytes file = EncodePcx(image, palette);
  const DecodedRows decoded = DecodeRows(file);
  EXPECT_EQ(decoded.image, image);
  EXPECT_EQ(decoded.dataEnd, file.size() - 769);
  EXPECT_EQ(file[file.size() - 769], 0x0C);
  EXPECT_EQ(ReadPalette(file), palette);
}

TEST(Pcx, StoredLevelsShiftBackToTheLevel) {
  for (int level = 0; level < 64; ++level) {
    EXPECT_EQ(StoreLevel(static_cast<std::uint8_t>(level)) >> 2, level);
  }
  EXPECT_EQ(StoreLevel(63), 255);
}

// The show writes a run whole even past the row end; the next row starts at its own offset and
// paints over the spill. Past the end of the file every byte reads as a pixel of 0.
TEST(Pcx, RunOverRowEndSpillsAndIsOverwritten) {
  Bytes file(intro::kPcxHeaderSize, 0);
  file[8] = (pc::kScreenWidth - 1) & 0xFF;  // the window: x 0-319, y 0-199
  file[9] = (pc::kScreenWidth - 1) >> 8;
  file[10] = pc::kScreenHeight - 1;
  for (int i = 0; i < 5; ++i) file.insert(file.end(), {0xFF, 3});  // 315 pixels
  file.insert(file.end(), {0xCA, 9});                              // 10 more: 5 spill over
  for (int i = 0; i < 5; ++i) file.insert(file.end(), {0xC0 | 60, 4});
  file.insert(file.end(), {0xC0 | 20, 4});  // row 1: 320 pixels of 4
  const DecodedRows decoded = DecodeRows(file);
  EXPECT_EQ(decoded.image.at(314, 0), 3);
  EXPECT_EQ(decoded.image.at(319, 0), 9);
  for (int x = 0; x < pc::kScreenWidth; ++x) EXPECT_EQ(decoded.image.at(x, 1), 4) << x;
  EXPECT_EQ(decoded.image.at(0, 2), 0);
  EXPECT_EQ(decoded.dataEnd, file.size() + 198 * 320);
}

}  // namespace
}  // namespace picture
