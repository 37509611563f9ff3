// Real time against emulated time. Real nanoseconds map 1:1 to the emulated clock from the start
// of the show, so the show runs at the nominal PC's speed; if the host falls far behind (it was
// suspended, or stalled), the mapping moves instead of letting the show rush through the frames
// it missed.
#pragma once

#include <algorithm>
#include <cstdint>

#include "pc/nominal_pc.h"

namespace frontend {

class RealTimeMap {
 public:
  // Further behind than this and the show would visibly race to catch up.
  static constexpr pc::Nanoseconds kMaxLag = 100'000'000;

  explicit RealTimeMap(pc::Nanoseconds realStart = 0) : offset_(realStart) {}

  pc::Nanoseconds EmulatedAt(pc::Nanoseconds real) const { return real - offset_; }

  // How long to wait from real time `real` until emulated time `emulated` is due (0: it is).
  // More than kMaxLag late, the mapping moves so that `emulated` is due just now.
  pc::Nanoseconds WaitUntil(pc::Nanoseconds emulated, pc::Nanoseconds real) {
    const pc::Nanoseconds lag = EmulatedAt(real) - emulated;
    if (lag > kMaxLag) {
      offset_ += lag;
      ++rebases_;
      return 0;
    }
    return std::max<pc::Nanoseconds>(0, -lag);
  }

  std::int64_t Rebases() const { return rebases_; }

 private:
  pc::Nanoseconds offset_ = 0;
  std::int64_t rebases_ = 0;
};

}  // namespace frontend
