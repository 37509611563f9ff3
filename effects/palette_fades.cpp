#include "effects/palette_fades.h"

#include "runtime/hardware.h"
#include "runtime/vga_routines.h"
#include "show_state/show_state.h"

namespace intro {

namespace {

constexpr std::uint8_t kWhiteLevel = 63;

// Only the green of each entry is kept; red and blue are read past.
void CaptureGreens(int first) {
  PortOut(pc::kDacReadIndexPort, static_cast<std::uint8_t>(first));
  for (int entry = first; entry < first + kBandLength; ++entry) {
    PortIn(pc::kDacDataPort);
    State().GreenBand[entry] = PortIn(pc::kDacDataPort);
    PortIn(pc::kDacDataPort);
  }
}

// One index write, then the whole table: the DAC's write index moves on by itself.
void WriteWorkPalette() {
  PortOut(pc::kDacWriteIndexPort, 0);
  for (const std::uint8_t level : State().WorkPalette) PortOut(pc::kDacDataPort, level);
}

}  // namespace

void CapturePalette() {
  ShowState& s = State();
  PortOut(pc::kDacReadIndexPort, 0);
  for (int p = 0; p < pc::kDacBytes; ++p) {
    const std::uint8_t level = PortIn(pc::kDacDataPort);
    s.TargetPalette[p] = level;
    s.WorkPalette[p] = level;
  }
  CaptureGreens(kFirstBandEntry);
  CaptureGreens(kSecondBandEntry);
}

void FadeToWhite() {
  for (int step = 1; step <= kFadeSteps; ++step) {
    for (std::uint8_t& level : State().WorkPalette) {
      if (level < kWhiteLevel) ++level;
    }
    WriteWorkPalette();
    WaitRetrace();
  }
}

void FadeFromWhite() {
  PaletteTable& WorkPalette = State().WorkPalette;
  const PaletteTable& TargetPalette = State().TargetPalette;
  for (int step = 1; step <= kFadeSteps; ++step) {
    for (int p = 0; p < pc::kDacBytes; ++p) {
      if (WorkPalette[p] > TargetPalette[p]) --WorkPalette[p];
    }
    WriteWorkPalette();
    WaitRetrace();
  }
}

}  // namespace intro
