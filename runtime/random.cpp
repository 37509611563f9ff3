#include "runtime/random.h"

#include "runtime/hardware.h"

namespace intro {

namespace {

// A 32-bit linear congruential step (full period for every seed, zero included) whose output
// is scrambled by a permutation, so that the high bits used below are well mixed.
std::uint32_t NextRandom() {
  std::uint32_t& randSeed = State().randSeed;
  randSeed = randSeed * 747796405u + 2891336453u;
  std::uint32_t word = ((randSeed >> ((randSeed >> 28u) + 4u)) ^ randSeed) * 277803737u;
  return (word >> 22u) ^ word;
}

}  // namespace

void SeedFromTimeOfDay() {
  const pc::TimeOfDay now = BoundMachine().TimeOfDayNow();
  const std::uint32_t low = now.hours * 256u + now.minutes;
  const std::uint32_t high = now.seconds * 256u + now.hundredths;
  State().randSeed = high << 16 | low;
}

// Multiply-and-shift with rejection of the few products that would favour small results.
std::uint16_t Random(std::uint16_t n) {
  std::uint64_t product = std::uint64_t{NextRandom()} * n;
  auto low = static_cast<std::uint32_t>(product);
  if (low < n) {
    const std::uint32_t threshold = (0u - n) % n;
    while (low < threshold) {
      product = std::uint64_t{NextRandom()} * n;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint16_t>(product >> 32);
}

}  // namespace intro
