#include "effects/logo_wave.h"

#include "data/wave_table.h"
#include "runtime/hardware.h"
#include "runtime/vga_routines.h"
#include "show_state/show_state.h"

namespace intro {

namespace {

constexpr std::int16_t kLastPhase = 35;

// The phase of each logo row is an index into WaveTable, one ahead of the row above.
void AdvancePhases() {
  for (std::int16_t& phase : State().PhaseTable) {
    ++phase;
    if (phase > kLastPhase) phase = 0;
  }
}

}  // namespace

void ResetPhases() {
  for (int r = 0; r < kLogoRows; ++r) State().PhaseTable[r] = static_cast<std::int16_t>(r);
}

void WaveLogo(std::int16_t x0, std::int16_t n, std::int16_t m, std::int16_t q) {
  for (int frame = 1; frame <= kWaveFrames; ++frame) {
    AdvancePhases();
    for (int r = 0; r < kLogoRows; ++r) {
      const int d = WaveTable[State().PhaseTable[r]] * m / q;  // C++ division truncates toward zero
      const auto from = static_cast<std::uint16_t>(r * kScreenWidth + x0);
      ScreenMove(from, static_cast<std::uint16_t>(from + d), static_cast<std::uint16_t>(n));
    }
    WaitRetrace();
  }
}

// Rows 1 to 32-k move up one row each frame; what opens at the bottom of the band repeats row 31.
void RollLogoUp() {
  for (int k = 1; k <= kLogoRows; ++k) {
    const int rowsMoved = kLogoRows + 1 - k;
    ScreenMove(kScreenWidth, 0, static_cast<std::uint32_t>(rowsMoved * kScreenWidth));
    WaitRetrace();
  }
}

}  // namespace intro
