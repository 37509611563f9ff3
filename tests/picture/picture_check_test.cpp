// The checker against the built picture and against files broken in one way each.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "art.h"
#include "checker.h"
#include "layout.h"
#include "painter.h"
#include "pcx.h"

namespace picture {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The art is loaded on the first call and shared by later ones, so tests must copy what they want
// to change.
const Art& TheArt() {
  static const Art art = LoadArt(PICTURE_ART_DIR);
  return art;
}

// Joining the lines lets a failed comparison print every problem found, and an empty list becomes
// an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

TEST(PictureCheck, BuiltPictureHasNoProblems) {
  const Bytes file = BuildPicture(TheArt());
  EXPECT_EQ(Joined(CheckPicture(file)), "");
  // The limit covers the header and the pixel data; the palette and its one marker byte at the end
  // are taken off first.
  EXPECT_LE(file.size() - pc::kDacBytes - 1, intro::kPcxReadLimit);
}

TEST(PictureCheck, BuildIsByteIdenticalEveryTime) {
  // The art is loaded anew for both builds, so a difference that arises in loading would show as
  // well as one in painting or encoding.
  const Bytes first = BuildPicture(LoadArt(PICTURE_ART_DIR));
  const Bytes second = BuildPicture(LoadArt(PICTURE_ART_DIR));
  EXPECT_EQ(first, second);
}

// A file built from the real art with one thing changed on the way.
struct Breakage {
  // Also used as the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  std::function<void(Image&, Palette&)> paint;  // applied before encoding
  std::function<void(Bytes&)> bytes;            // applied to the encoded file
  const char* expected;                         // text one problem line contains
};

// GoogleTest finds this by argument lookup and prints the name for a parameter, instead of the raw
// bytes of the struct.
void PrintTo(const Breakage& breakage, std::ostream* out) { *out << breakage.name; }

void ClearGlyph(Image& image, int glyph) {
  for (int y = intro::kFontStripFirstRow; y < intro::kFontStripFirstRow + intro::kGlyphRows; ++y) {
    // Glyphs count from 1, and the first column of a cell is the gap, hence the + 1. With cells 6
    // wide, glyph 12 has its gap at x = 66 and its ink starts at 67.
    for (int x = 0; x < intro::kGlyphColumns; ++x) image.at((glyph - 1) * intro::kGlyphCellWidth + 1 + x, y) = 0;
  }
}

Bytes Garbage(std::size_t size) {
  Bytes bytes(size);
  // The fixed seed gives the same bytes in every run, so a failure can be repeated. The unsigned
  // arithmetic wraps by definition, and the top byte is taken because the low bits of such a
  // generator repeat quickly.
  std::uint32_t state = 12345;
  for (auto& b : bytes) {
    state = state * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(state >> 24);
  }
  return bytes;
}

const std::vector<Breakage>& Breakages() {
  // Stand in for the stage a row leaves alone, so both functions can be called without a test for
  // empty ones.
  auto none = [](Image&, Palette&) {};
  auto keep = [](Bytes&) {};
  // Rows break either the image and palette before encoding, which gives a well-formed file with
  // wrong content, or the encoded bytes. In the first row, byte 8 is the low half of the window's
  // right edge: 319 is 13Fh, and writing 62 (3Eh) makes it 13Eh, or 318.
  static const std::vector<Breakage> table = {
      {"window_319_wide", none, [](Bytes& f) { f[8] = 62; }, "window is 0,0-318,199"},
      {"two_bits_per_pixel", none, [](Bytes& f) { f[3] = 2; }, "2 bits per pixel"},
      {"show_colour_in_art", [](Image& i, Palette&) { i.at(100, 60) = 252; }, keep,
       "colour 252 is used by 1 pixels, first at x=100, y=60"},
      {"row_31_not_black", [](Image& i, Palette&) { i.at(5, 31) = 7; }, keep, "row 31 must be colour 0"},
      {"dot_row_not_black", [](Image& i, Palette&) { i.at(200, 114) = 40; }, keep, "row 114 must be colour 0"},
      {"logo_in_margin", [](Image& i, Palette&) { i.at(3, 12) = 9; }, keep,
       "logo margin: 1 pixels in columns 0-9 or 310-319 of rows 0-30 are not colour 0, first at x=3, y=12"},
      {"no_logo", [](Image& i, Palette&) { std::fill_n(i.pixels.begin(), 31 * pc::kScreenWidth, std::uint8_t{0}); },
       keep, "logo rows 0-30 are empty"},
      {"blank_glyph", [](Image& i, Palette&) { ClearGlyph(i, 12); }, keep, "glyph 12 'l' is blank"},
      {"glyph_gap_inked", [](Image& i, Palette&) { i.at(6 * 40, 130) = 33; }, keep,
       "glyph 41 'O': gap column x=240 is not colour 0"},
      {"flat_greens",
       [](Image&, Palette& p) {
         for (int c = 24; c < 32; ++c) p[static_cast<std::size_t>(c)].g = 20;
       },
       keep, "green band 24-31: all eight green levels are 20"},
      {"band_unused",
       [](Image& i, Palette&) {
         // The pixels move to the first colour of the next band, so 16-23 ends up unused while the
         // drawn areas stay inked.
         for (auto& px : i.pixels)
           if (px >= 16 && px < 24) px = 24;
       },
       keep, "green band 16-23 is used by no pixel"},
      {"colour_0_not_black",
       [](Image&, Palette& p) {
         p[0] = {0, 0, 10};
       },
       keep, "palette entry 0 is (0,0,10), not black"},
      {"no_palette_marker", none, [](Bytes& f) { f[f.size() - pc::kDacBytes - 1] = 0; }, "not the marker 0x0C"},
      {"truncated", none, [](Bytes& f) { f.resize(f.size() / 2); }, "pixel data runs past the end of the file"},
      {"garbage", none, [](Bytes& f) { f = Garbage(3000); }, "header: manufacturer byte"},
      {"empty", none, [](Bytes& f) { f.clear(); }, "file is empty"},
      {"header_only", none, [](Bytes& f) { f.resize(intro::kPcxHeaderSize); }, "shorter than the 896"},
  };
  return table;
}

class BrokenPicture : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenPicture, NamesItsProblem) {
  const Breakage& breakage = GetParam();
  Image image = PaintPicture(TheArt());
  // A copy, because the shared art must reach the next case unchanged.
  Palette palette = TheArt().palette;
  breakage.paint(image, palette);
  Bytes file = EncodePcx(image, palette);
  breakage.bytes(file);
  const std::string report = Joined(CheckPicture(file));
  // Looks for the expected text anywhere in the report, since one breakage may cause several
  // problem lines.
  EXPECT_NE(report.find(breakage.expected), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenPicture, ::testing::ValuesIn(Breakages()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Whatever prefix of the file is left, the checker answers with problems and never fails.
TEST(PictureCheck, EveryTruncationIsReported) {
  const Bytes file = BuildPicture(TheArt());
  // Starts with the empty file and stops short of the full size, which would have no problems to
  // report.
  for (std::size_t size = 0; size < file.size(); size += 97) {
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(CheckPicture(cut).empty()) << size << " bytes";
  }
}

TEST(PictureCheck, RunsOfZeroCountAndHugeFilesStayInBounds) {
  Bytes file = BuildPicture(TheArt());
  // C0h marks a run whose low six bits, the count, are 0, so the data yields no pixels however
  // long it is. Header, marker and palette stay as built.
  std::fill(file.begin() + intro::kPcxHeaderSize, file.end() - pc::kDacBytes - 1, std::uint8_t{0xC0});
  EXPECT_FALSE(CheckPicture(file).empty());
  // More bytes than a 16-bit size can express; read as rows, FFh FFh pairs would be runs of 63
  // pixels, far more than the screen holds.
  Bytes huge(70000, 0xFF);
  EXPECT_FALSE(CheckPicture(huge).empty());
}

}  // namespace
}  // namespace picture
