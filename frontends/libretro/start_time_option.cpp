/*
 * Turns an option value into a start time, leaving the text form to the shared parser.
 */
#include "frontends/libretro/start_time_option.h"

#include "frontends/shared/time_of_day_text.h"

namespace libretro_core {

std::optional<pc::TimeOfDay> FixedStartTime(std::string_view value) {
  // The match is exact, so "Now" goes on to the parser.
  if (value == kStartTimeNow) return std::nullopt;
  return frontend::ParseTimeOfDay(value);
}

}  // namespace libretro_core
