#include "effects/band_cycling.h"

#include "runtime/vga_routines.h"
#include "show_state/show_state.h"

namespace intro {

namespace {

// One place toward the lower entries; the first level goes round to the end of its own ring.
void TurnRing(int first) {
  GreenLevels& GreenBand = State().GreenBand;
  const std::uint8_t kept = GreenBand[first];
  for (int i = first; i < first + kBandLength - 1; ++i) GreenBand[i] = GreenBand[i + 1];
  GreenBand[first + kBandLength - 1] = kept;
}

}  // namespace

void CycleBands() {
  TurnRing(kFirstBandEntry);
  TurnRing(kSecondBandEntry);
  const GreenLevels& GreenBand = State().GreenBand;
  for (int i = kFirstBandEntry; i <= kLastBandEntry; ++i) {
    SetRGB(static_cast<std::uint8_t>(i), 0, GreenBand[i], 0);
  }
}

}  // namespace intro
