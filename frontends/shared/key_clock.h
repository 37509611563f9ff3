// The emulated moment of a host's key event. A key goes to the moment it really happened, so the
// show sees what the real machine would: port 60h holds the last byte sent when it looks, and a
// press and release between two looks is missed, as it was then. Keys never go back in time,
// so two events stay in the order they happened even where the host's stamps are coarse.
//
// A host that falls behind moves the real-time map forward (RealTimeMap), and a key that came
// before the move may already stand in the show's future: a release after it would map to the
// press's moment or before it, the show would meet both at one look and miss the key. So a key
// also keeps its real distance from the key before it, up to two refreshes: enough for the show
// to look once in between, and little enough that the keys soon follow the moved map again.
#pragma once

#include <algorithm>
#include <optional>

#include "frontends/shared/real_time_map.h"
#include "pc/clock.h"

namespace frontend {

class KeyClock {
 public:
  static constexpr pc::Nanoseconds kKeptDistance =
      2 * (pc::kDotsPerLine * pc::kLinesPerRefresh * 1'000'000'000 + pc::kDotClockHz - 1) / pc::kDotClockHz;

  // The emulated time for a key that happened at real time `real`.
  pc::Nanoseconds EmulatedAt(const RealTimeMap& time, pc::Nanoseconds real) {
    const pc::Nanoseconds sinceLast = lastReal_ ? std::clamp<pc::Nanoseconds>(real - *lastReal_, 0, kKeptDistance) : 0;
    last_ = std::max(time.EmulatedAt(real), last_ + sinceLast);
    lastReal_ = std::max(real, lastReal_.value_or(real));
    return last_;
  }

 private:
  pc::Nanoseconds last_ = 0;
  std::optional<pc::Nanoseconds> lastReal_;  // the latest stamp so far
};

}  // namespace frontend
