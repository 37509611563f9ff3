// The scroller's character set: the position of a character (1 to 53) is its glyph number and
// the number of its cell in the picture's font strip. Capital "O" and "A" to "J" select the
// picture's pictograms and special signs, not letters.
#pragma once

#include "data/short_string.h"

namespace intro {

inline constexpr int kGlyphCount = 53;

inline constexpr ShortString Charset = "abcdefghijklmnopqrstuvwxyz1234567890-.!?O*,ABCDEFGHIJ";

}  // namespace intro
