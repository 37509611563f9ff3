#include "effects/palette_fades.h"

#include "display/hardware.h"
#include "display/vga_routines.h"
#include "effects/band_cycling.h"

namespace intro {

PaletteTable TargetPalette{};
PaletteTable WorkPalette{};

namespace {

constexpr std::uint8_t kWhiteLevel = 63;

// Only the green of each entry is kept; red and blue are read past.
void CaptureGreens(int first) {
  PortOut(kDacReadIndex, static_cast<std::uint8_t>(first));
  for (int entry = first; entry < first + kBandLength; ++entry) {
    PortIn(kDacData);
    GreenBand[entry] = PortIn(kDacData);
    PortIn(kDacData);
  }
}

// One index write, then the whole table: the DAC's write index moves on by itself.
void WriteWorkPalette() {
  PortOut(kDacWriteIndex, 0);
  for (const std::uint8_t level : WorkPalette) PortOut(kDacData, level);
}

}  // namespace

void CapturePalette() {
  PortOut(kDacReadIndex, 0);
  for (int p = 0; p < kPaletteBytes; ++p) {
    const std::uint8_t level = PortIn(kDacData);
    TargetPalette[p] = level;
    WorkPalette[p] = level;
  }
  CaptureGreens(kFirstBandEntry);
  CaptureGreens(kSecondBandEntry);
}

void FadeToWhite() {
  for (int step = 1; step <= kFadeSteps; ++step) {
    for (std::uint8_t& level : WorkPalette) {
      if (level < kWhiteLevel) ++level;
    }
    WriteWorkPalette();
    WaitRetrace();
  }
}

void FadeFromWhite() {
  for (int step = 1; step <= kFadeSteps; ++step) {
    for (int p = 0; p < kPaletteBytes; ++p) {
      if (WorkPalette[p] > TargetPalette[p]) --WorkPalette[p];
    }
    WriteWorkPalette();
    WaitRetrace();
  }
}

}  // namespace intro
