// The text art parsers: what they read and how they point at mistakes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "art.h"

namespace picture {
namespace {

// A ramp includes both its ends and rounds to the nearest level: entry 11 lies a quarter of the
// way from 10 to 14, so its blue is 63 / 4 = 15.75, stored as 16.
TEST(ParsePalette, SetsAndBlendsRamps) {
  const Palette p = ParsePalette("set 1 63 0 0  # red\nramp 10 14 0 0 0 40 20 63\nset 12 1 2 3\n", "p");
  EXPECT_EQ(p[1], (DacLevels{63, 0, 0}));
  EXPECT_EQ(p[10], (DacLevels{0, 0, 0}));
  EXPECT_EQ(p[11], (DacLevels{10, 5, 16}));
  EXPECT_EQ(p[12], (DacLevels{1, 2, 3}));  // later lines win
  EXPECT_EQ(p[14], (DacLevels{40, 20, 63}));
  EXPECT_EQ(p[200], (DacLevels{}));
}

std::string OneGlyphFont(const std::string& firstRow) {
  std::string text = "# font\n";
  for (std::size_t g = 0; g < kCharset.size(); ++g) {
    text += "glyph " + std::to_string(g + 1) + " " + std::string(1, kCharset[g]) + "\n";
    text += (g == 0 ? firstRow : std::string("#####")) + "\n";
    for (int r = 1; r < intro::kGlyphRows; ++r) text += ".#.#.\n";
    text += "\n";
  }
  return text;
}

TEST(ParseFont, ReadsAllGlyphsInCharsetOrder) {
  const auto font = ParseFont(OneGlyphFont("#...#"), "f");
  ASSERT_EQ(font.size(), static_cast<std::size_t>(intro::kGlyphCount));
  // Index 52 is glyph 53, the last one: glyph numbers start at 1, the vector at 0. The ink is
  // indexed by row, then column.
  EXPECT_EQ(font[52].character, 'J');
  EXPECT_TRUE(font[0].ink[0][0]);
  EXPECT_FALSE(font[0].ink[0][1]);
  EXPECT_TRUE(font[0].ink[1][1]);
}

TEST(ArtErrors, NameFileAndLine) {
  struct Case {
    const char* name;
    std::function<void()> parse;
    const char* expected;
  };
  // Blank lines count towards the reported line number, hence pal:2 for the unknown word. A fault
  // of the file as a whole, such as missing glyphs, is matched by its message alone.
  const std::vector<Case> cases = {
      {"level_above_63", [] { ParsePalette("set 3 64 0 0\n", "pal"); }, "pal:1: '64' is not a number from 0 to 63"},
      {"unknown_line", [] { ParsePalette("\ncolour 1 2 3\n", "pal"); }, "pal:2: expected"},
      {"short_glyph_row", [] { ParseFont(OneGlyphFont("##"), "font"); }, "font:3: a glyph row is 5 characters"},
      {"wrong_character", [] { ParseFont("glyph 1 b\n", "font"); }, "font:1: glyph 1 is the character 'a'"},
      {"missing_glyphs", [] { ParseFont("# nothing\n", "font"); }, "0 glyphs, the font has 53"},
      {"logo_row_width", [] { ParseLogo("size 3 2\n#.#\n##\n", "logo"); }, "logo:3: row is not 3 characters"},
      {"logo_too_tall", [] { ParseLogo("size 3 40\n", "logo"); }, "logo:1: '40' is not a number from 1 to 31"},
  };
  for (const auto& c : cases) {
    try {
      c.parse();
      // Non-fatal, so the remaining cases still run. An exception of another type is not caught
      // here and fails the test.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const ArtError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(ParseLogo, ReadsMask) {
  // The leading comment does not count as a mask row. Cells are addressed as column, then row.
  const LogoMask logo = ParseLogo("# legend\nsize 3 2\n#.#\n.#.\n", "logo");
  EXPECT_EQ(logo.width, 3);
  EXPECT_TRUE(logo.at(0, 0));
  EXPECT_FALSE(logo.at(1, 0));
  EXPECT_TRUE(logo.at(1, 1));
  EXPECT_FALSE(logo.at(5, 5));  // outside reads as background
}

}  // namespace
}  // namespace picture
