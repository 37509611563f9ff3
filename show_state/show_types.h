// The records and tables the show's state is made of: the font store's glyphs, the scroller's
// four counters, the stars' and dots' records, the rings of green levels and the palette
// tables. The effects work on these; the state holds them.
#pragma once

#include <array>
#include <cstdint>

#include "data/charset.h"
#include "data/picture_layout.h"

namespace intro {

inline constexpr int kStarCount = 15;
inline constexpr int kDotCount = 48;
inline constexpr int kLogoRows = 31;  // the logo band, rows 0-30

// FontStore[glyph][column][row], all three counted from 1 (index 0 is unused).
using Glyph = std::array<std::array<std::uint8_t, kGlyphRows + 1>, kGlyphColumns + 1>;

struct ScrollerState {
  std::uint8_t textLine = 0;     // 1-20
  std::uint8_t textPos = 0;      // position in the line, 0 before the first character
  std::uint8_t glyphIndex = 0;   // 1-53, 0 for a blank
  std::uint8_t glyphColumn = 0;  // 1-5 glyph columns, 6 the gap, 7 and up: fetch the next
};

// A moving point: a star, or a dot of the dot logo.
struct Star {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t colour = 0;
};
using Dot = Star;

// GreenBand[i] is the green level of DAC entry i, for i = 16 to 31.
class GreenLevels {
 public:
  std::uint8_t& operator[](int entry) { return levels_[entry - kFirstBandEntry]; }
  std::uint8_t operator[](int entry) const { return levels_[entry - kFirstBandEntry]; }
  // Entry i's level as a field of a saved state, for writing (const) and reading.
  std::uint8_t& Level(int entry) { return levels_[entry - kFirstBandEntry]; }
  const std::uint8_t& Level(int entry) const { return levels_[entry - kFirstBandEntry]; }

 private:
  std::array<std::uint8_t, 2 * kBandLength> levels_{};
};

// The stretches of the program's sequence, in the order it plays them. Each begins at a resume
// point, and so does each pass of the frame loop: a show saved anywhere goes on from the last
// such point it passed. The opening is three: the wave, the pause and the fade to white (a fixed
// number of refreshes); the picture drawn again unseen (as long as its picture takes); the fade
// from white and the roll-up (a fixed number again).
enum class Stretch : std::uint8_t {
  kLoadPicture,
  kOpening,
  kRedrawPicture,
  kFadeIn,
  kPrepareLoop,
  kFrameLoop,
  kClosingScreen
};
inline constexpr Stretch kLastStretch = Stretch::kClosingScreen;

// 768 levels in the DAC's port order: entry 0's red, green and blue first.
using PaletteTable = std::array<std::uint8_t, pc::kDacBytes>;

}  // namespace intro
