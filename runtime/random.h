// The show's one random generator: 32 bits of state (randSeed), seeded from the time of day by ShowPcx and
// drawn from by the starfield alone.
#pragma once

#include <cstdint>

namespace intro {

// State = hours * 256 + minutes in the low half, seconds * 256 + hundredths in the high half.
void SeedFromTimeOfDay();

// A uniform integer from 0 to n - 1 (n > 0), free of modulo bias.
std::uint16_t Random(std::uint16_t n);

}  // namespace intro
