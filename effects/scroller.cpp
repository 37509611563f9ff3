#include "effects/scroller.h"

#include "data/charset.h"
#include "data/scroll_text.h"
#include "runtime/hardware.h"
#include "show_state/show_state.h"

namespace intro {

namespace {

constexpr std::uint8_t kLastGlyphColumn = 5;
constexpr std::uint8_t kGapColumn = 6;
constexpr char kSpace = ' ';

// Row r of the strip (1-7) at column x.
constexpr std::uint16_t StripPixel(int x, int r) {
  return static_cast<std::uint16_t>((kFontStripFirstRow - 1 + r) * kScreenWidth + x);
}

}  // namespace

// Glyph outermost, row innermost; the first column of every cell is the gap and is skipped.
void CaptureFont() {
  auto& FontStore = State().FontStore;
  for (int g = 1; g <= kGlyphCount; ++g) {
    for (int c = 1; c <= kGlyphColumns; ++c) {
      for (int r = 1; r <= kGlyphRows; ++r) {
        FontStore[g][c][r] = ScreenPeek(StripPixel(kGlyphCellWidth * (g - 1) + c, r));
      }
    }
  }
}

// Clears x 0 of every strip row just before the shift moves it to x 319 of the row above; the
// guard pixel at (0, 135) does the same for row 134.
void ClearEntryColumn() {
  const ScrollerState& s = State().scroller;
  if (s.glyphColumn > 4 || s.glyphIndex == 0) {
    for (int r = 1; r <= kGlyphRows; ++r) ScreenPoke(StripPixel(0, r), 0);
  }
}

// The seven rows move as one block, one byte down: cheaper than seven row moves, at the price
// of each row's first pixel wrapping into the end of the row above.
void ShiftStrip() { ScreenMove(kFontStripOffset + 1, kFontStripOffset, kFontStripBytes); }

void AdvanceGlyph() {
  ScrollerState& s = State().scroller;
  if (s.glyphColumn <= kGapColumn) return;
  s.glyphColumn = 1;
  ++s.textPos;
  if (ScrollText[s.textLine - 1].Length() < s.textPos) {
    s.textPos = 1;
    ++s.textLine;
    if (s.textLine > ScrollText.size()) s.textLine = 1;
  }
  LookUpGlyph(ScrollText[s.textLine - 1][s.textPos]);
}

// The scan always runs to the end of the set; a character that is not in it keeps the glyph of
// the character before, so it repeats that character's columns (or its blank).
void LookUpGlyph(char ch) {
  ScrollerState& s = State().scroller;
  s.glyphIndex = GlyphAfter(ch, s.glyphIndex);
}

std::uint8_t GlyphAfter(char ch, std::uint8_t before) {
  std::uint8_t glyph = before;
  for (int i = 1; i <= kGlyphCount; ++i) {
    if (Charset[i] == ch) glyph = static_cast<std::uint8_t>(i);
  }
  if (ch == kSpace) glyph = 0;
  return glyph;
}

void DrawGlyphColumn() {
  const ScrollerState& s = State().scroller;
  if (s.glyphIndex == 0 || s.glyphColumn > kLastGlyphColumn) return;
  for (int r = 1; r <= kGlyphRows; ++r) {
    ScreenPoke(StripPixel(kEntryColumn, r), State().FontStore[s.glyphIndex][s.glyphColumn][r]);
  }
}

}  // namespace intro
