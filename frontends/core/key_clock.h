// The emulated moment of a host's key event. A key goes to the moment it really happened, so the
// show sees what the real machine would: port 60h holds the last byte sent when it looks, and a
// press and release between two looks is missed, as it was then. Keys never go back in time,
// so two events stay in the order they happened even where the host's stamps are coarse.
#pragma once

#include <algorithm>

#include "frontends/core/real_time_map.h"

namespace frontend {

class KeyClock {
 public:
  // The emulated time for a key that happened at real time `real`.
  pc::Nanoseconds EmulatedAt(const RealTimeMap& time, pc::Nanoseconds real) {
    last_ = std::max(time.EmulatedAt(real), last_);
    return last_;
  }

 private:
  pc::Nanoseconds last_ = 0;
};

}  // namespace frontend
