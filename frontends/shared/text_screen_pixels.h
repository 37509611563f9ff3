// The 80x25 text screen as the VGA card drew it: 9x16 dots a cell, 720x400 in all, each dot the
// number (0-15) of one of the text colours (text_colours.h), from a font of 256 glyphs of 16 rows
// of eight dots (bit 7 the leftmost). The card drew the eight dots of a glyph in a cell nine dots
// wide: for the line and block characters C0h-DFh it repeated the eighth dot into the ninth, so
// that lines and blocks join across cells; for every other character the ninth dot is background.
// The cursor is the card's default underline, scan lines 13 and 14, in the cell's foreground.
// Attribute bit 7 (blink) is not drawn: the page, the window and the recordings show none.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "pc/vga.h"

namespace frontend {

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 16;
inline constexpr int kTextPixelWidth = pc::kTextColumns * kCellWidth;  // 720
inline constexpr int kTextPixelHeight = pc::kTextRows * kCellHeight;   // 400
inline constexpr int kTextPixels = kTextPixelWidth * kTextPixelHeight;
inline constexpr int kFontGlyphs = 256;
inline constexpr int kFontBytes = kFontGlyphs * kCellHeight;
inline constexpr int kCursorFirstLine = 13;
inline constexpr int kCursorLastLine = 14;
// The card's cursor blinks at one sixteenth of the refresh: on for 8 refreshes, off for 8.
inline constexpr int kCursorBlinkRefreshes = 8;

using VgaFont = std::span<const std::uint8_t, kFontBytes>;

struct TextCursor {
  int column = 0;  // from 0
  int row = 0;
  bool shown = false;  // in the on phase of its blink
};

// Whether the card repeats a glyph's eighth dot into the cell's ninth.
constexpr bool RepeatsEighthDot(std::uint8_t character) { return character >= 0xC0 && character <= 0xDF; }

void DrawTextScreen(const pc::TextScreen& screen, const TextCursor& cursor, VgaFont font,
                    std::span<std::uint8_t, kTextPixels> out);

// A text screen that stands still, drawn once in each phase of the cursor's blink, which is then
// all a front end shows of it: [0] with the cursor off, [1] with it on.
using BlinkPictures = std::array<std::vector<std::uint8_t>, 2>;
BlinkPictures DrawBlinkPictures(const pc::TextScreen& screen, int cursorColumn, int cursorRow, VgaFont font);

// Whether the cursor is on at the nth refresh since the text screen first showed: on first.
constexpr bool CursorOnAt(std::int64_t refresh) { return (refresh / kCursorBlinkRefreshes) % 2 == 0; }

}  // namespace frontend
