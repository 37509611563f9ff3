#include "frontends/capture/recording/frame_schedule.h"

extern "C" {
#include <libavutil/mathematics.h>
}

#include "pc/clock.h"

namespace recording {

namespace {

// a * b / c without overflow, rounded as asked.
std::int64_t Scaled(std::int64_t a, std::int64_t b, std::int64_t c, AVRounding rounding) {
  return av_rescale_rnd(a, b, c, rounding);
}

}  // namespace

Rational RefreshPeriod() { return {pc::kDotsPerLine * pc::kLinesPerRefresh, pc::kDotClockHz}; }

FrameSchedule FrameSchedule::EveryRefresh() { return {RefreshPeriod(), RefreshPeriod(), true}; }

FrameSchedule FrameSchedule::EveryRefreshIn(Rational timeBase) { return {RefreshPeriod(), timeBase, true}; }

FrameSchedule FrameSchedule::PerSecond(int fps) { return PerSecondIn(fps, {1, fps}); }

FrameSchedule FrameSchedule::PerSecondIn(int fps, Rational timeBase) { return {{1, fps}, timeBase, false}; }

// frame * step / timeBase, to the nearest unit.
std::int64_t FrameSchedule::Pts(std::int64_t frame) const {
  return Scaled(frame, step_.num * timeBase_.den, step_.den * timeBase_.num, AV_ROUND_NEAR_INF);
}

// The moment the frame appears is its timestamp, so a rounded timestamp picks the refresh on
// the screen at the rounded moment.
std::int64_t FrameSchedule::RefreshShown(std::int64_t frame) const {
  if (everyRefresh_) return frame;
  const Rational period = RefreshPeriod();
  return Scaled(Pts(frame), timeBase_.num * period.den, timeBase_.den * period.num, AV_ROUND_DOWN);
}

std::int64_t FrameSchedule::EndPts(std::int64_t refreshes) const {
  const Rational period = RefreshPeriod();
  return Scaled(refreshes, period.num * timeBase_.den, period.den * timeBase_.num, AV_ROUND_NEAR_INF);
}

}  // namespace recording
