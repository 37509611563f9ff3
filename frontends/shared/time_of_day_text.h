// The time of day as people and command lines write it: HH:MM:SS.CC (the capture tool's --time,
// the page's ?time=).
#pragma once

#include <optional>
#include <string_view>

#include "pc/dos.h"

namespace frontend {

std::optional<pc::TimeOfDay> ParseTimeOfDay(std::string_view text);

}  // namespace frontend
