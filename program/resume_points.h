// What the program holds at each of its resume points, and how far it runs from one to the next:
// what a show resumed from a saved state is held to before it starts (a state is the show at its
// last resume point, plus the refreshes it ran on since).
//
// Most of the show's variables follow from the stretch and from the machine's count of retrace
// waits alone: the opening's waits are fixed, and in the frame loop each pass waits once, so the
// count says how many passes ran, and with that where the scroller stands in its text, the
// counters, the dots and the turns of the green bands. What the time of day and the picture
// decide (the stars, the font, the palette) is held to the values the routines can give it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pc/machine.h"
#include "show_state/show_state.h"

namespace intro {

// The retrace waits the program has made when it enters the frame loop.
inline constexpr std::uint64_t kOpeningWaits = 445;

// How many refreshes may begin after the resume point of `stretch` before the program reaches
// its next one: a frame-loop pass holds one retrace, the opening's fixed parts a few hundred; a
// stretch that draws the picture takes as long as its picture does (for a file made to take
// long, minutes), which is bounded here only by far more than any picture of the file's format
// takes. A show run on past its next resume point is no longer the show of that stretch.
std::int64_t LongestStretch(Stretch stretch);

// Why the show's variables `v` on `machine` are no moment at which the program stands at the
// resume point of `v.stretch`, or nothing when they are one.
std::optional<std::string> WhyNoResumePoint(const ShowVariables& v, const pc::Machine& machine);

}  // namespace intro
