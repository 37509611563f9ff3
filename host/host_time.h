// The host's local time of day, as the PC's clock would have been set at start.
#pragma once

#include "pc/dos.h"

namespace frontend {

pc::TimeOfDay HostTimeOfDay();

}  // namespace frontend
