// The host's steady clock and sleeping on it: what holds the window's show to real time.
#pragma once

#include <cstdint>

namespace host {

// Nanoseconds on a clock that only moves forward (not the time of day).
std::int64_t SteadyNow();

// Sleeps until SteadyNow() reaches `until`; false when a signal cut the sleep short.
bool SleepUntil(std::int64_t until);

}  // namespace host
