// The text screen drawn as the VGA card drew it: the ninth dot, the colours, the cursor.
#include "frontends/shared/text_screen_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace frontend {
namespace {

// A font made for the tests: every glyph's row `line` is the byte `line * 17`, except these.
std::array<std::uint8_t, kFontBytes> TestFont() {
  std::array<std::uint8_t, kFontBytes> font{};
  for (int glyph = 0; glyph < kFontGlyphs; ++glyph)
    for (int line = 0; line < kCellHeight; ++line)
      font[glyph * kCellHeight + line] = static_cast<std::uint8_t>(line * 17);
  for (int line = 0; line < kCellHeight; ++line) {
    font['A' * kCellHeight + line] = 0x81;   // the leftmost and the rightmost dot
    font[0xC4 * kCellHeight + line] = 0x0F;  // a line drawing character: the right half
    font[0xDB * kCellHeight + line] = 0xFF;  // the full block
    font[0xBF * kCellHeight + line] = 0x01;  // just outside the repeated range
    font[0xE0 * kCellHeight + line] = 0x01;
    font[0x20 * kCellHeight + line] = 0x00;  // the blank
  }
  return font;
}

// One scan line of the cell at (column, row) as letters: 'f' the foreground number, 'b' the
// background number, '?' anything else.
std::string CellLine(const std::vector<std::uint8_t>& pixels, int column, int row, int line, std::uint8_t attribute) {
  std::string dots;
  for (int x = 0; x < kCellWidth; ++x) {
    const std::uint8_t dot = pixels[(row * kCellHeight + line) * kTextPixelWidth + column * kCellWidth + x];
    dots += dot == (attribute & 0x0F) ? 'f' : dot == ((attribute >> 4) & 0x07) ? 'b' : '?';
  }
  return dots;
}

std::vector<std::uint8_t> Draw(const pc::TextScreen& screen, const TextCursor& cursor = {}) {
  const auto font = TestFont();
  std::vector<std::uint8_t> pixels(kTextPixels, 0xEE);
  DrawTextScreen(screen, cursor, font, std::span<std::uint8_t, kTextPixels>(pixels.data(), kTextPixels));
  return pixels;
}

struct CellCase {
  const char* what;
  std::uint8_t character;
  std::uint8_t attribute;
  const char* dots;  // every scan line of the cell
};

TEST(TextScreenPixels, DrawsEightDotsAndTheNinthAsTheCardDid) {
  const CellCase cases[] = {
      {"a letter: the ninth dot is background", 'A', 0x1E, "fbbbbbbfb"},
      {"a line character repeats its eighth dot", 0xC4, 0x07,
       "bbbbffff"
       "f"},
      {"the full block fills the whole cell", 0xDB, 0x1F, "fffffffff"},
      {"BFh is drawn as a letter", 0xBF, 0x2A, "bbbbbbbfb"},
      {"E0h is drawn as a letter", 0xE0, 0x4B, "bbbbbbbfb"},
      {"the blank in the background", ' ', 0x70, "bbbbbbbbb"},
      {"blink (bit 7) leaves three bits of background", 'A', 0xC9, "fbbbbbbfb"},
  };
  for (const CellCase& c : cases) {
    pc::TextScreen screen;
    screen[7 * pc::kTextColumns + 33] = {c.character, c.attribute};
    const auto pixels = Draw(screen);
    for (int line = 0; line < kCellHeight; ++line)
      ASSERT_EQ(CellLine(pixels, 33, 7, line, c.attribute), c.dots) << c.what << ", line " << line;
  }
}

TEST(TextScreenPixels, EachCellTakesItsOwnNineBySixteenDots) {
  pc::TextScreen screen;
  for (int i = 0; i < pc::kTextColumns * pc::kTextRows; ++i)
    screen[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i % 16 == 0 ? 0x0F : i % 16)};
  const auto pixels = Draw(screen);
  for (const int i : {0, 79, 80, 1000, 1999}) {
    const int column = i % pc::kTextColumns, row = i / pc::kTextColumns;
    const pc::TextCell& cell = screen[i];
    for (int line = 0; line < kCellHeight; ++line) {
      std::string expected;
      for (int x = 0; x < 8; ++x) expected += (line * 17) & (0x80 >> x) ? 'f' : 'b';
      expected += RepeatsEighthDot(cell.character) ? expected[7] : 'b';
      ASSERT_EQ(CellLine(pixels, column, row, line, cell.attribute), expected) << "cell " << i << ", line " << line;
    }
  }
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xEE), 0) << "every dot is drawn";
}

TEST(TextScreenPixels, TheCursorUnderlinesItsCellInTheForegroundWhenShown) {
  pc::TextScreen screen;
  screen[24 * pc::kTextColumns + 4] = {' ', 0x08};
  for (const bool shown : {true, false}) {
    const auto pixels = Draw(screen, {4, 24, shown});
    for (int line = 0; line < kCellHeight; ++line) {
      const bool underline = shown && line >= kCursorFirstLine && line <= kCursorLastLine;
      EXPECT_EQ(CellLine(pixels, 4, 24, line, 0x08), underline ? "ffffffffb" : "bbbbbbbbb")
          << (shown ? "shown" : "hidden") << ", line " << line;
    }
    EXPECT_EQ(CellLine(pixels, 5, 24, 13, 0x07), "bbbbbbbbb") << "the next cell keeps no cursor";
  }
}

}  // namespace
}  // namespace frontend
