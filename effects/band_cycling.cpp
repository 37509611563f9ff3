#include "effects/band_cycling.h"

#include "display/vga_routines.h"

namespace intro {

GreenLevels GreenBand{};

namespace {

// One place toward the lower entries; the first level goes round to the end of its own ring.
void TurnRing(int first) {
  const std::uint8_t kept = GreenBand[first];
  for (int i = first; i < first + kBandLength - 1; ++i) GreenBand[i] = GreenBand[i + 1];
  GreenBand[first + kBandLength - 1] = kept;
}

}  // namespace

void CycleBands() {
  TurnRing(kFirstBandEntry);
  TurnRing(kSecondBandEntry);
  for (int i = kFirstBandEntry; i <= kLastBandEntry; ++i) {
    SetRGB(static_cast<std::uint8_t>(i), 0, GreenBand[i], 0);
  }
}

}  // namespace intro
