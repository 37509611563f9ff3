// Everything the show keeps between its routines, in one place: the machine it plays on, the
// display unit's I/O result and random seed, and each effect's tables and counters. A Show
// (driver/show.h) owns one, fresh for its run, and makes it the state the routines reach
// through State() for as long as it lives; nothing of a run survives into the next.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "effects/band_cycling.h"
#include "effects/logo_wave.h"
#include "effects/movers.h"
#include "effects/palette_fades.h"
#include "effects/scroller.h"
#include "pc/machine.h"

namespace intro {

inline constexpr int kStarCount = 15;
inline constexpr int kDotCount = 48;

struct ShowState {
  explicit ShowState(pc::Machine& bound) : machine(bound) {}

  pc::Machine& machine;

  // Display unit.
  std::uint16_t InOutRes = 0;  // the last file or console result: 0, or a DOS error code
  std::uint32_t RandSeed = 0;

  // Font capture and scroller; the tables count from 1.
  std::array<Glyph, kGlyphCount + 1> FontStore{};
  ScrollerState Scroller{};

  // Starfield and dot logo, and the current point both plot through.
  std::array<Star, kStarCount + 1> StarTable{};
  std::array<Dot, kDotCount + 1> DotTable{};
  std::int16_t curX = 0;
  std::int16_t curY = 0;
  std::int16_t curColour = 0;

  // Band cycling, fades and the logo wave.
  GreenLevels GreenBand{};
  PaletteTable TargetPalette{};
  PaletteTable WorkPalette{};
  std::array<std::int16_t, kLogoRows> PhaseTable{};

  // Frame loop.
  std::uint8_t cycleCounter = 0;  // 1, 2, 3, 1, ...: bands turn when it reaches 3
  std::uint8_t dotToggle = 0;     // 0 or 1: the dots move on every second frame
};

namespace detail {
// Set and cleared by Show alone.
extern ShowState* runningShow;
}  // namespace detail

// The state of the show now playing. Only a live Show makes one.
inline ShowState& State() {
  assert(detail::runningShow != nullptr && "a Show is alive while its routines run");
  return *detail::runningShow;
}

}  // namespace intro
