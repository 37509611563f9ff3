// Where the show expects what in its picture. The facts the show itself applies (file shape,
// font strip, colour roles) come from the show's own header; what stands here is what only the
// painter and the checker need: the rows the effects erase to 0 and the logo's margins.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/charset.h"
#include "data/picture_layout.h"

namespace picture {

// The byte before the palette at the end of the file, and the shortest file the show reads.
inline constexpr std::uint8_t kPaletteMarker = 0x0C;
inline constexpr std::size_t kMinFileSize = intro::kPcxHeaderSize + pc::kDacBytes;

// Rows 0-30: the logo sways sideways on black; its outer columns must stay black.
inline constexpr int kLogoFirstRow = 0;
inline constexpr int kLogoLastRow = 30;
inline constexpr int kLogoMargin = 10;

// Rows 31-34: row 31 is copied over the logo once it has rolled out and the stars are drawn
// and erased to 0 here, so these rows are black.
inline constexpr int kClearFirstRow = 31;
inline constexpr int kClearLastRow = 34;

// The dot logo erases to 0 along these rows; the painter keeps the whole lane black.
inline constexpr std::array<int, 5> kDotRows = {106, 110, 114, 118, 122};
inline constexpr int kDotLaneFirstRow = 106;
inline constexpr int kDotLaneLastRow = 122;

// Rows 128-134: the font strip, cell g (from 1) at x = 6(g-1): a black gap column, then the
// five columns of a 5x7 glyph.
inline constexpr std::string_view kCharset = intro::Charset.View();  // from 0, not from 1
static_assert(kCharset.size() == intro::kGlyphCount);
static_assert(intro::kGlyphCount * intro::kGlyphCellWidth <= pc::kScreenWidth - 2);  // x = 318, 319 stay black

// Colours 16-23 and 24-31: the show rotates their green levels, so they read as flow.
inline constexpr std::array<int, 2> kBandFirst = {intro::kFirstBandEntry, intro::kSecondBandEntry};

}  // namespace picture
