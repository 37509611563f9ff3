// The period PC whose speed the emulated clock follows: a 386SX at 16 MHz with a 16-bit ISA VGA
// card. Only what the show can notice costs time: port accesses, screen-memory traffic, BIOS calls
// and the passes of the show's one counted pause. Everything else the processor does is free.
#pragma once

#include <cstdint>

namespace pc {

using Nanoseconds = std::int64_t;

namespace nominal {

// ISA I/O cycles, as slow as the bus makes them.
inline constexpr Nanoseconds kPortReadCost = 1000;
inline constexpr Nanoseconds kPortWriteCost = 750;

// One byte of screen memory through the ISA bus, read or written.
inline constexpr Nanoseconds kScreenReadCost = 250;
inline constexpr Nanoseconds kScreenWriteCost = 250;

// One pass of an empty counted loop (increment, compare, branch on a 16 MHz 386SX).
inline constexpr Nanoseconds kEmptyLoopPassCost = 1000;

// Video BIOS work: a mode set clears video memory and reprograms the card; the block DAC set
// writes three data ports per entry; the refresh switch is one sequencer register.
inline constexpr Nanoseconds kModeSetCost = 25'000'000;
inline constexpr Nanoseconds kRefreshSwitchCost = 5'000;
inline constexpr Nanoseconds kBiosDacEntryCost = 3 * kPortWriteCost;

// A BIOS keyboard-service call (interrupt 16h) and a DOS call (interrupt 21h).
inline constexpr Nanoseconds kKeyboardServiceCost = 5'000;
inline constexpr Nanoseconds kDosCallCost = 50'000;

}  // namespace nominal
}  // namespace pc
