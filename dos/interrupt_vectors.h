// The interrupt vectors the program takes, as the period run-time library took them: Ctrl-Break
// (1Bh, from the keyboard BIOS) and Ctrl-C (23h, from DOS) only note the break for the console
// to act on; the critical-error handler (24h) notes the device's trouble and fails the call, so
// that it comes back to the program as an error code rather than as DOS's Abort, Retry, Ignore.
// Every vector taken is given back before the program ends.
#pragma once

#include <cstdint>

namespace dos {

void TakeVectors();
void GiveVectorsBack();

// Set by the Ctrl-Break and Ctrl-C handlers.
bool BreakNoted();
void ClearBreak();

// The DOS error (19-31) of the last device trouble the critical-error handler failed.
std::uint16_t LastCriticalError();

}  // namespace dos
