// The emulated clock and the VGA's refresh timing derived from it.
//
// The clock counts integer nanoseconds from power-on, so an hour-long run does not drift. The
// display refreshes at 25.175 MHz / (800 x 449) = 70.086 Hz; the last two of the 449 lines of each
// refresh are the vertical retrace, during which bit 3 of the input status register reads 1.
#pragma once

#include <cstdint>

#include "pc/nominal_pc.h"

namespace pc {

inline constexpr std::int64_t kDotClockHz = 25'175'000;
inline constexpr std::int64_t kDotsPerLine = 800;
inline constexpr std::int64_t kLinesPerRefresh = 449;
inline constexpr std::int64_t kRetraceLines = 2;

class Clock {
 public:
  Nanoseconds Now() const { return now_; }

  // Moves time forward; the clock never runs backwards.
  void Advance(Nanoseconds ns) {
    if (ns > 0) AdvanceTo(now_ + ns);
  }
  // Inline: every port access and screen byte moves the clock, and few cross a refresh.
  void AdvanceTo(Nanoseconds t) {
    if (t <= now_) return;
    now_ = t;
    if (now_ >= nextRefreshStart_) EnterLaterRefresh();
  }

  // Refresh n spans [RefreshStart(n), RefreshStart(n + 1)); its retrace is the end of that span.
  static Nanoseconds RefreshStart(std::int64_t n);
  static Nanoseconds RetraceStart(std::int64_t n);
  static Nanoseconds RetraceLength();

  // The clock set to `t` at once, for a machine put back where it stood (a saved state): the
  // refresh it falls in is worked out, not walked to.
  void Restart(Nanoseconds t);
  // The latest moment a clock may be put back to: refresh numbers and their starts still fit in
  // 64 bits far beyond it (about 3,000 years of show).
  static constexpr Nanoseconds kLatestRestart = Nanoseconds{1} << 60;
  // No refresh past this one begins by then (a refresh lasts more than 14 ms).
  static constexpr std::int64_t kLatestRestartRefresh = kLatestRestart / 14'000'000;

  std::int64_t Refresh() const { return refresh_; }
  bool InRetrace() const { return now_ >= retraceStart_; }
  // The start of the next retrace, or of the present one while it lasts.
  Nanoseconds CurrentOrNextRetraceStart() const { return retraceStart_; }

 private:
  void EnterLaterRefresh();

  // The present refresh's boundaries are kept rather than worked out at each look: the show
  // looks at the retrace bit and spends time a hundred times a frame.
  Nanoseconds now_ = 0;
  std::int64_t refresh_ = 0;
  Nanoseconds retraceStart_ = RetraceStart(0);
  Nanoseconds nextRefreshStart_ = RefreshStart(1);
};

}  // namespace pc
