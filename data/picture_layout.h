// What the show takes from its picture file and where: the file's shape as the show reads it,
// the font strip its scroller copies glyphs from, and the colours it takes over. The show and
// the picture tool (which builds and checks boh_j.dat) both read these, so the picture is made
// to the very rules the show applies.
#pragma once

#include <cstdint>

#include "pc/dac.h"
#include "pc/screen_geometry.h"

namespace intro {

inline constexpr int kScreenWidth = pc::kScreenWidth;
inline constexpr int kScreenHeight = pc::kScreenHeight;

// The file: a 128-byte header, run-length rows, and the palette as its last 768 bytes. The
// show reads at most kPcxReadLimit bytes into a block of kPcxBufferSize; the rest reads as 0.
inline constexpr std::uint32_t kPcxHeaderSize = 128;
inline constexpr std::uint32_t kPcxReadLimit = 65000;
inline constexpr std::uint32_t kPcxBufferSize = 65500;

// Rows 128-134: the font strip. Glyph g (from 1) has a gap column at x = 6(g - 1) and its five
// columns right after it.
inline constexpr int kFontStripFirstRow = 128;
inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 7;
inline constexpr int kGlyphCellWidth = kGlyphColumns + 1;
inline constexpr std::uint16_t kFontStripOffset = kFontStripFirstRow * kScreenWidth;  // 0xA000
inline constexpr std::uint16_t kFontStripBytes = kGlyphRows * kScreenWidth;           // 0x8C0
static_assert(kFontStripOffset == 0xA000 && kFontStripBytes == 0x8C0);

// Colours 16-23 and 24-31: two rings of green levels that the frame loop turns.
inline constexpr int kFirstBandEntry = 16;
inline constexpr int kSecondBandEntry = 24;
inline constexpr int kBandLength = 8;
inline constexpr int kLastBandEntry = 31;

// Colours 251-254: the dot logo's violet and the stars' three reds, set by the show itself.
inline constexpr std::uint8_t kDotColour = 251;
inline constexpr std::uint8_t kSlowStarColour = 252;
inline constexpr std::uint8_t kMiddleStarColour = 253;
inline constexpr std::uint8_t kFastStarColour = 254;

}  // namespace intro
