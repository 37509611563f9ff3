/*
 * Turns an optional time or text into a start time; value_or has the host's clock read even when a
 * time is fixed.
 */
#include "frontends/shared/start_time.h"

#include "frontends/shared/time_of_day_text.h"
#include "host/host_time.h"

namespace frontend {

pc::TimeOfDay StartTime(const std::optional<pc::TimeOfDay>& fixed) { return fixed.value_or(host::HostTimeOfDay()); }

pc::TimeOfDay StartTimeFromText(std::optional<std::string_view> text) {
  return StartTime(text ? ParseTimeOfDay(*text) : std::nullopt);
}

}  // namespace frontend
