// The text scroller: a 5x7 font captured from the picture's strip in rows 128-134, and a text
// that enters at x 319 one pixel column per frame and moves left with the whole strip.
#pragma once

#include <array>
#include <cstdint>

#include "data/charset.h"
#include "data/picture_layout.h"

namespace intro {

inline constexpr int kEntryColumn = 319;

// FontStore[glyph][column][row], all three counted from 1 (index 0 is unused).
using Glyph = std::array<std::array<std::uint8_t, kGlyphRows + 1>, kGlyphColumns + 1>;

struct ScrollerState {
  std::uint8_t textLine = 0;     // 1-20
  std::uint8_t textPos = 0;      // position in the line, 0 before the first character
  std::uint8_t glyphIndex = 0;   // 1-53, 0 for a blank
  std::uint8_t glyphColumn = 0;  // 1-5 glyph columns, 6 the gap, 7 and up: fetch the next
};

void CaptureFont();
void ClearEntryColumn();
void ShiftStrip();
void AdvanceGlyph();
// Sets glyphIndex for character `ch` as AdvanceGlyph does for each character it fetches.
void LookUpGlyph(char ch);
void DrawGlyphColumn();

}  // namespace intro
