// The text scroller: a 5x7 font captured from the picture's strip in rows 128-134, and a text
// that enters at x 319 one pixel column per frame and moves left with the whole strip.
#pragma once

#include <array>
#include <cstdint>

#include "show_state/show_types.h"

namespace intro {

inline constexpr int kEntryColumn = 319;

void CaptureFont();
void ClearEntryColumn();
void ShiftStrip();
void AdvanceGlyph();
// Sets glyphIndex for character `ch` as AdvanceGlyph does for each character it fetches.
void LookUpGlyph(char ch);
// The glyph LookUpGlyph leaves for `ch` where the glyph was `before`.
std::uint8_t GlyphAfter(char ch, std::uint8_t before);
void DrawGlyphColumn();

}  // namespace intro
