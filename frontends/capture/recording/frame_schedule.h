// When each frame of a recording appears and which refresh of the display it shows.
//
// The display refreshes every 800 x 449 / 25,175,000 s. Refresh k is on the screen from k to
// k + 1 refreshes after the start, so the frame shown at time t is refresh floor(t / refresh).
// Every timestamp is worked out from the start in whole numbers of a rational time base, never
// by adding steps, so no rounding error adds up however long a recording runs.
#pragma once

#include <cstdint>

namespace recording {

struct Rational {
  std::int64_t num = 0;
  std::int64_t den = 1;
};

class FrameSchedule {
 public:
  // Frame j is refresh j, timestamped in refreshes: the display's exact rate.
  static FrameSchedule EveryRefresh();
  // Frame j is refresh j, timestamped in whole units of `timeBase` (rounded from its exact
  // time), for formats whose delays cannot hold the exact rate.
  static FrameSchedule EveryRefreshIn(Rational timeBase);
  // Frame j appears at j / fps, rounded to `timeBase` (1 / fps unless given), and shows the
  // refresh on the screen at the moment it appears.
  static FrameSchedule PerSecond(int fps);
  static FrameSchedule PerSecondIn(int fps, Rational timeBase);

  Rational TimeBase() const { return timeBase_; }
  std::int64_t Pts(std::int64_t frame) const;
  std::int64_t RefreshShown(std::int64_t frame) const;
  // The end of a recording of `refreshes` whole refreshes, in the time base, rounded.
  std::int64_t EndPts(std::int64_t refreshes) const;

 private:
  FrameSchedule(Rational step, Rational timeBase, bool everyRefresh)
      : step_(step), timeBase_(timeBase), everyRefresh_(everyRefresh) {}

  Rational step_;  // seconds from one frame to the next
  Rational timeBase_;
  bool everyRefresh_ = true;
};

// One refresh of the display, in seconds.
Rational RefreshPeriod();

}  // namespace recording
