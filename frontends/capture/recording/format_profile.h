// How each recording format is made with FFmpeg: container, encoder and its settings, pixels,
// and when its frames appear.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include "frontends/capture/recording/frame_schedule.h"
#include "frontends/capture/recording/recording_format.h"

namespace recording {

struct FormatProfile {
  const char* muxer = "";
  std::string encoder;
  std::string encoderOptions;
  std::string muxerOptions;
  AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
  bool studioYuv = false;
  bool distinctColours = false;  // see MergeRepeatedColours
  FrameSchedule schedule = FrameSchedule::EveryRefresh();
  // Every frame lasts one unit of the time base, so packets say so and the last one keeps its
  // length; the delay formats take theirs from the timestamps and a last delay set at the end.
  bool frameLastsOneUnit = true;
  // The container option that holds the last frame's delay (nothing when packets carry it).
  const char* lastDelayOption = nullptr;
  bool lastDelayIsFraction = false;  // seconds as "num/den" rather than whole time-base units
  std::int64_t shortestDelay = 1;    // in time-base units
  // The last delay, `units` of the schedule's time base, as that option is written.
  std::string LastDelayValue(std::int64_t units) const;
};

// `fps`: the frames shown at each 1/fps s instead of every refresh (for a GIF: at most 50).
FormatProfile ProfileFor(RecordingFormat format, std::optional<int> fps);

}  // namespace recording
