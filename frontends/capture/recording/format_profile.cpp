#include "frontends/capture/recording/format_profile.h"

#include <algorithm>

namespace recording {

namespace {

// Centiseconds are all a GIF delay can hold; milliseconds are what players of APNG count in.
constexpr Rational kCentiseconds{1, 100};
constexpr Rational kMilliseconds{1, 1000};

FrameSchedule EveryRefreshOr(std::optional<int> fps) {
  return fps ? FrameSchedule::PerSecond(*fps) : FrameSchedule::EveryRefresh();
}

}  // namespace

// A GIF's last delay is whole centiseconds, and no shorter than the others may be; an APNG's is
// a fraction of a second.
std::string FormatProfile::LastDelayValue(std::int64_t units) const {
  const Rational base = schedule.TimeBase();
  const std::int64_t delay = std::max(units, shortestDelay);
  if (!lastDelayIsFraction) return std::to_string(delay);
  return std::to_string(delay * base.num) + "/" + std::to_string(base.den);
}

FormatProfile ProfileFor(RecordingFormat format, std::optional<int> fps) {
  FormatProfile profile;
  switch (format) {
    case RecordingFormat::kMkv:
      // Version 3 cuts each picture into slices that are coded at once, each with a checksum.
      // Twelve, because the slices of black sky are quick and those of the picture slow: more
      // and smaller slices keep the threads evenly busy. Their number, not the threads', shapes
      // the file, so every machine writes the same bytes. The muxer's bit-exact mode gives the
      // segment and the track fixed UIDs where it would draw random ones on every run.
      profile.muxer = "matroska";
      profile.muxerOptions = "fflags=+bitexact";
      profile.encoder = "ffv1";
      profile.encoderOptions = "level=3:slices=12:threads=0:slicecrc=1:g=70";
      profile.pixelFormat = AV_PIX_FMT_BGR0;
      profile.schedule = EveryRefreshOr(fps);
      break;
    case RecordingFormat::kMp4:
      // The picture is blocks of flat colour: a low constant rate factor keeps single stars and
      // the font's edges, and costs little on such pictures. The fastest preset, with CABAC
      // back on (a fifth smaller for a little time), encodes twice as fast as the next one, for
      // a file about half as large again at the same quality.
      profile.muxer = "mp4";
      profile.encoder = "libx264";
      profile.encoderOptions = "preset=ultrafast:crf=16:x264-params=cabac=1";
      profile.muxerOptions = "movflags=+faststart";
      profile.pixelFormat = AV_PIX_FMT_YUV420P;
      profile.studioYuv = true;
      profile.schedule = EveryRefreshOr(fps);
      break;
    case RecordingFormat::kGif:
      profile.muxer = "gif";
      profile.encoder = "gif";
      profile.distinctColours = true;
      profile.muxerOptions = "loop=0";
      profile.pixelFormat = AV_PIX_FMT_PAL8;
      profile.schedule = FrameSchedule::PerSecondIn(fps.value_or(kGifMostFramesPerSecond), kCentiseconds);
      profile.frameLastsOneUnit = false;
      profile.lastDelayOption = "final_delay";
      profile.shortestDelay = 2;
      break;
    case RecordingFormat::kApng:
      // One palette serves a whole APNG, and the show changes its colours: RGB it is. No row
      // filter: the show's flat colours and black sky compress best unfiltered. The opening and
      // 60 s of the loop took 17.7 MB in 27 s with "none", 23.9 MB in 31 s with "sub", 24.9 in
      // 33 "up", 32.9 in 31 "avg", 26.1 in 31 "paeth", and 23.1 in 44 "mixed" (five per row).
      profile.muxer = "apng";
      profile.encoder = "apng";
      profile.encoderOptions = "pred=none";
      profile.muxerOptions = "plays=0";
      profile.pixelFormat = AV_PIX_FMT_RGB24;
      profile.schedule = fps ? FrameSchedule::PerSecond(*fps) : FrameSchedule::EveryRefreshIn(kMilliseconds);
      profile.frameLastsOneUnit = false;
      profile.lastDelayOption = "final_delay";
      profile.lastDelayIsFraction = true;
      break;
  }
  return profile;
}

}  // namespace recording
