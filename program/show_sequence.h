// The program entry: the opening as one fixed sequence of phases, then the frame loop, then the
// closing screen, which ends the program.
#pragma once

#include <cstdint>

#include "data/picture_layout.h"
#include "effects/logo_wave.h"

namespace intro {

// Rows 31-199 of the screen, as an offset and a byte count; the font strip's are the picture's.
inline constexpr std::uint16_t kBelowLogoOffset = kLogoRows * kScreenWidth;
inline constexpr std::uint16_t kBelowLogoBytes = (kScreenHeight - kLogoRows) * kScreenWidth;
static_assert(kBelowLogoOffset == 0x26C0 && kBelowLogoBytes == 0xD340);

// The busy pause: runs of a counter from 1 to 65535.
inline constexpr int kPauseRuns = 5;
inline constexpr std::uint16_t kPausePassesPerRun = 65535;

void ClearBelowLogo();
void ClearFontStrip();
void BusyPause();

// The sequence's three stretches before the loop, each also run alone by the fuzzer and tests.
void LoadPicture();  // steps 1-7
void PlayOpening();  // steps 8-16, in three stretches of their own
void PrepareLoop();  // steps 17-21

// The show from the mode set to the closing screen, or from the stretch a resumed show stands in.
// Ends by ProgramEnd, never by returning.
void RunIntro();

}  // namespace intro
