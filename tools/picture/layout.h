// Where the show expects what in its picture: the rows it shares with its effects, the font
// strip its scroller copies glyphs from and the colours it takes over. The painter and the
// checker both read these, so the picture is built to the same rules it is checked against.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace picture {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 200;

// File layout as the show reads it.
inline constexpr std::size_t kHeaderSize = 128;
inline constexpr std::size_t kPaletteBytes = 768;
inline constexpr std::uint8_t kPaletteMarker = 0x0C;
inline constexpr std::size_t kReadLimit = 65000;  // the show reads no more than this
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

// Rows 128-134: the font strip. Cell g (1-based) starts at x = 6(g-1) with a black gap column
// followed by the five columns of a 5x7 glyph.
inline constexpr int kFontTop = 128;
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kCellWidth = kGlyphWidth + 1;
inline constexpr int kGlyphCount = 53;
inline constexpr std::string_view kCharset =
    "abcdefghijklmnopqrstuvwxyz1234567890-.!?O*,ABCDEFGHIJ";
static_assert(kCharset.size() == kGlyphCount);
static_assert(kGlyphCount * kCellWidth <= kWidth - 2);  // x = 318, 319 stay black

// Colours 16-23 and 24-31: the show rotates their green levels, so they read as flow.
inline constexpr int kBandSize = 8;
inline constexpr std::array<int, 2> kBandFirst = {16, 24};

// Colours 251-254 belong to the show's dot logo and stars.
inline constexpr int kShowColourFirst = 251;
inline constexpr int kShowColourLast = 254;

}  // namespace picture
