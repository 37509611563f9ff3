// The host's local time of day, as the PC's clock would have been set at start.
#pragma once

#include "pc/dos.h"

namespace host {

pc::TimeOfDay HostTimeOfDay();

}  // namespace host
