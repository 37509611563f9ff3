// The time of day a show starts at, the same in every front end: the one the user fixed (the
// capture tool's --time, the page's ?time=, the core's start-time option), or the host's clock
// as the PC's clock was set at start.
#pragma once

#include <optional>
#include <string_view>

#include "pc/dos.h"

namespace frontend {

// `fixed` where there is one, else the host's local time now.
pc::TimeOfDay StartTime(const std::optional<pc::TimeOfDay>& fixed);

// The same from text: the time it writes as HH:MM:SS.CC (time_of_day_text.h); no text, or text
// that names no time of day, is the host's time. A front end that refuses such text says so first.
pc::TimeOfDay StartTimeFromText(std::optional<std::string_view> text);

}  // namespace frontend
