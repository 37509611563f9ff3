/*
 * Turns the display's refreshes into a finished media file. At each retrace the schedule decides
 * how many frames the refresh fills; their picture passes through the converter and the encoder,
 * and the packets that come out go to the container. refreshes_ counts display time and nextFrame_
 * counts frames, and both carry on from the graphics into the closing screen, so the timestamps
 * run on. Refreshes must come in turn, then the closing screen if it is due, then Finish.
 */
#include "frontends/capture/recording/recorder.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "frontends/capture/recording/distinct_colours.h"
#include "frontends/shared/text_colours.h"

namespace recording {

namespace {

// av_reduce fits the 64-bit fraction into AVRational's int fields: a refresh, 359,200/25,175,000
// s, becomes 1796/125875.
AVRational AsAv(Rational r) {
  AVRational reduced{};
  av_reduce(&reduced.num, &reduced.den, r.num, r.den, INT32_MAX);
  return reduced;
}

EncoderSettings SettingsFor(const FormatProfile& profile, const RecordingRequest& request, FrameSize size,
                            bool globalHeader) {
  const Rational period = RefreshPeriod();
  EncoderSettings settings;
  settings.encoder = profile.encoder;
  settings.width = size.width;
  settings.height = size.height;
  settings.pixelFormat = profile.pixelFormat;
  settings.timeBase = AsAv(profile.schedule.TimeBase());
  settings.frameRate = request.fps ? AVRational{*request.fps, 1} : AsAv({period.den, period.num});
  settings.options = profile.encoderOptions;
  settings.globalHeader = globalHeader;
  settings.studioYuv = profile.studioYuv;
  return settings;
}

// FFmpeg's own notes on stderr would bury the tool's one line; its failures reach that line
// through the error codes every call returns.
int QuietFfmpeg() {
  av_log_set_level(AV_LOG_FATAL);
  return 0;
}

// Where the picture goes in a frame of `size`: at the screen's own size the frames are the screen,
// pixel for pixel; at any other the picture keeps the monitor's 4:3 between black bars, as the
// window's full screen shows it. The closing screen, shown 4:3 as well, goes in the same place.
frontend::Area PictureIn(FrameSize size) {
  if (size.width == pc::kScreenWidth && size.height == pc::kScreenHeight) return {0, 0, size.width, size.height};
  return frontend::PictureArea(size.width, size.height);
}

}  // namespace

// Members are built in the order they are declared: the log level is set before the container is
// opened, the profile names the muxer, and the container tells the encoder whether it wants a
// global header. Start comes last because it needs the open encoder.
Recorder::Recorder(const RecordingRequest& request)
    : quiet_(QuietFfmpeg()),
      size_(request.size.value_or(DefaultSize(request.format))),
      look_(request.look),
      profile_(ProfileFor(request.format, request.fps)),
      file_(request.file, profile_.muxer),
      encoder_(SettingsFor(profile_, request, size_, file_.WantsGlobalHeader())),
      converter_({pc::kScreenWidth, pc::kScreenHeight}, size_.width, size_.height, PictureIn(size_),
                 profile_.pixelFormat, profile_.studioYuv, request.look),
      progress_(stderr, request.programName) {
  file_.Start(encoder_.Context(), profile_.muxerOptions);
}

void Recorder::RetraceBegins(std::int64_t refresh, const pc::Vga& vga, const pc::Dac& dac) {
  const bool graphics = vga.Mode() == pc::VideoMode::kGraphics320x200;
  // Text before the first graphics is recorded too. Once set, ended_ stays set, so graphics that
  // come back add nothing.
  if (ended_ || (!graphics && seenGraphics_)) {
    ended_ = true;
    return;
  }
  seenGraphics_ = seenGraphics_ || graphics;
  if (refresh != refreshes_) throw std::logic_error("the recorder missed a refresh");
  // A slower schedule passes over some refreshes: at 50 frames a second in centiseconds, frames 2
  // and 3 fall at 4 and 6 and show refreshes 2 and 4, so refresh 3 is counted but not read.
  if (profile_.schedule.RefreshShown(nextFrame_) == refresh) {
    frame_.Read(vga, dac);
    if (profile_.distinctColours) MergeRepeatedColours(frame_);
    // A schedule faster than the display shows one refresh in several frames.
    while (profile_.schedule.RefreshShown(nextFrame_) == refresh) {
      Encode(converter_.Convert(frame_, profile_.schedule.Pts(nextFrame_++)));
    }
  }
  Recorded();
}

bool Recorder::EndsWithClosingScreen() const {
  return ended_ && !(size_.width == pc::kScreenWidth && size_.height == pc::kScreenHeight);
}

bool Recorder::RecordClosingScreen(const pc::TextScreen& screen, frontend::Cursor cursor, frontend::VgaFont font,
                                   const std::function<bool()>& stopRequested) {
  AvFrameConverter converter({frontend::kTextPixelWidth, frontend::kTextPixelHeight}, size_.width, size_.height,
                             PictureIn(size_), profile_.pixelFormat, profile_.studioYuv, look_);
  frontend::Palette8 palette{};
  std::copy(frontend::kTextColours.begin(), frontend::kTextColours.end(), palette.begin());
  const frontend::BlinkPictures dots = frontend::DrawBlinkPictures(screen, cursor.column, cursor.row, font);
  // `refresh` carries on the recording's count for the schedule, while `n` starts at 0 so that the
  // blink begins with the closing screen.
  for (std::int64_t refresh = refreshes_, n = 0; n < kClosingScreenRefreshes; ++refresh, ++n) {
    if (stopRequested()) return false;
    const bool on = frontend::CursorOnAt(n);
    while (profile_.schedule.RefreshShown(nextFrame_) == refresh) {
      Encode(converter.Convert(dots[on ? 1 : 0].data(), palette, profile_.schedule.Pts(nextFrame_++)));
    }
    Recorded();
  }
  return true;
}

void Recorder::Encode(const AVFrame& picture) {
  encoder_.Send(picture, [this](AVPacket& packet) { Write(packet); });
  lastPts_ = picture.pts;
}

void Recorder::Recorded() {
  ++refreshes_;
  progress_.Update(nextFrame_, RecordedSeconds());
}

void Recorder::Write(AVPacket& packet) {
  // One unit of the encoder's time base, set before the file rescales it along with the
  // timestamps.
  if (profile_.frameLastsOneUnit) packet.duration = 1;
  file_.Write(packet, encoder_.Context().time_base);
}

void Recorder::Finish() {
  // Packets still held must reach the file before its trailer.
  encoder_.Flush([this](AVPacket& packet) { Write(packet); });
  if (profile_.lastDelayOption != nullptr && lastPts_ >= 0) {
    // The last frame lasts until the end: an APNG of 210 refreshes ends at 2996 ms and its last
    // frame starts at 2982, giving "14/1000". With no frame encoded, lastPts_ is still -1 and no
    // delay is set.
    const std::int64_t end = profile_.schedule.EndPts(refreshes_);
    file_.SetOption(profile_.lastDelayOption, profile_.LastDelayValue(end - lastPts_));
  }
  file_.Finish();
  progress_.Done(nextFrame_, RecordedSeconds());
}

double Recorder::RecordedSeconds() const {
  const Rational period = RefreshPeriod();
  return static_cast<double>(refreshes_) * static_cast<double>(period.num) / static_cast<double>(period.den);
}

}  // namespace recording
