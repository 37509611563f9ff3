// The core's one option: the time of day the show starts at, which seeds the stars' places
// through the picture's loading. "now" takes the host's clock at each start; a fixed time, in the
// capture tool's --time form, plays the same show every time (and the same as the capture tool's
// for that time).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "pc/dos.h"

namespace libretro_core {

inline constexpr const char* kStartTimeKey = "boh_intro_start_time";
inline constexpr const char* kStartTimeLabel = "Start time";
inline constexpr const char* kStartTimeInfo =
    "The time of day the show starts at: it places the stars. 'now' takes the clock at each start; "
    "a fixed time plays the same show every time. Takes effect when the show starts again.";
inline constexpr std::string_view kStartTimeNow = "now";

// "now", then every third hour, with noon among them.
inline constexpr std::array<const char*, 9> kStartTimeValues = {"now",         "00:00:00.00", "03:00:00.00",
                                                                "06:00:00.00", "09:00:00.00", "12:00:00.00",
                                                                "15:00:00.00", "18:00:00.00", "21:00:00.00"};

// The fixed time an option value names; nothing for "now" and for anything it cannot read.
std::optional<pc::TimeOfDay> FixedStartTime(std::string_view value);

}  // namespace libretro_core
