// Pacing a front end that shows frames in real time: how long to wait before a retrace is due,
// and whether its frame is still worth showing once the wait is over. The window sleeps the wait
// and the page awaits the browser's display refreshes; both skip a frame that is late rather
// than show it late, since the next retrace shows a newer one.
#pragma once

#include <cstdint>

#include "frontends/shared/real_time_map.h"
#include "pc/clock.h"

namespace frontend {

class FramePacer {
 public:
  explicit FramePacer(pc::Nanoseconds realStart) : time_(realStart) {}

  // How long to wait from real time `real` until emulated time `emulated` is due (0: it is).
  pc::Nanoseconds WaitUntil(pc::Nanoseconds emulated, pc::Nanoseconds real) { return time_.WaitUntil(emulated, real); }

  // At real time `real`, refresh `refresh`'s frame is on time while the next retrace has not
  // begun: too late for it already (a long pause passed several at once, or the host stalled),
  // it is skipped.
  bool OnTime(std::int64_t refresh, pc::Nanoseconds real) const {
    return time_.EmulatedAt(real) < pc::Clock::RetraceStart(refresh + 1);
  }
  // How far past the start of its retrace refresh `refresh`'s frame is at real time `real`.
  pc::Nanoseconds Lateness(std::int64_t refresh, pc::Nanoseconds real) const {
    return time_.EmulatedAt(real) - pc::Clock::RetraceStart(refresh);
  }

  const RealTimeMap& time() const { return time_; }

 private:
  RealTimeMap time_;
};

}  // namespace frontend
