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

inline constexpr int kWidth = intro::kScreenWidth;
inline constexpr int kHeight = intro::kScreenHeight;

// File layout as the show reads it.
inline constexpr std::size_t kHeaderSize = intro::kPcxHeaderSize;
inline constexpr std::size_t kPaletteBytes = intro::kPaletteBytes;
inline constexpr std::size_t kReadLimit = intro::kPcxReadLimit;
inline constexpr std::uint8_t kPaletteMarker = 0x0C;
inline constexpr std::size_t kMinFileSize = kHeaderSize + kPaletteBytes;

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
inline constexpr int kFontTop = intro::kFontStripFirstRow;
inline constexpr int kGlyphWidth = intro::kGlyphColumns;
inline constexpr int kGlyphHeight = intro::kGlyphRows;
inline constexpr int kCellWidth = intro::kGlyphCellWidth;
inline constexpr int kGlyphCount = intro::kGlyphCount;
inline constexpr std::string_view kCharset = intro::Charset.View();  // from 0, not from 1
static_assert(kCharset.size() == kGlyphCount);
static_assert(kGlyphCount * kCellWidth <= kWidth - 2);  // x = 318, 319 stay black

// Colours 16-23 and 24-31: the show rotates their green levels, so they read as flow.
inline constexpr int kBandSize = intro::kBandLength;
inline constexpr std::array<int, 2> kBandFirst = {intro::kFirstBandEntry, intro::kSecondBandEntry};

// Colours 251-254 belong to the show's dot logo and stars.
inline constexpr int kShowColourFirst = intro::kDotColour;
inline constexpr int kShowColourLast = intro::kFastStarColour;

}  // namespace picture
