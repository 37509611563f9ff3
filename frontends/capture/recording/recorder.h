// The recorder: one frame for each refresh of the display, as the monitor showed it when the
// refresh's retrace began, from the program's start until the show leaves the graphics mode or
// the recording is finished. The format follows the file's extension (recording_format.h).
//
// A recording that ran until the show left the graphics mode, at any size but the screen's own
// 320x200, then ends with the closing screen as the monitor showed it (RecordClosingScreen): the
// 80x25 text screen drawn 720x400 in the VGA font (text_screen_pixels.h), its cursor blinking,
// stretched to the recording's size in its look, for kClosingScreenRefreshes more refreshes on
// the same schedule. At 320x200 a recording is the screen's own pixels and ends with the graphics.
//
// Frame k of a .mkv, .mp4 or .apng is refresh k, timestamped k refreshes after the start; with
// a frame rate, and always for a .gif, each frame shows the refresh on the screen at the moment
// the frame appears. A failure while writing throws RecordingError and leaves no file at the
// recording's name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "frontends/capture/recording/av_frame_converter.h"
#include "frontends/capture/recording/av_output_file.h"
#include "frontends/capture/recording/av_video_encoder.h"
#include "frontends/capture/recording/format_profile.h"
#include "frontends/capture/recording/recording_progress.h"
#include "frontends/looks/looks.h"
#include "frontends/shared/end_screen.h"
#include "frontends/shared/monitor_image.h"
#include "frontends/shared/text_screen_pixels.h"
#include "pc/dac.h"
#include "pc/vga.h"

namespace recording {

// Three seconds of refreshes (3 x 25,175,000 / 359,200 = 210.3), the closing screen's length.
inline constexpr std::int64_t kClosingScreenRefreshes = 210;

struct RecordingRequest {
  std::filesystem::path file;
  RecordingFormat format = RecordingFormat::kMkv;
  std::optional<FrameSize> size;                 // the format's own when absent
  std::optional<int> fps;                        // every refresh when absent (a GIF: 50 a second)
  const char* programName = "";                  // what the progress line starts with
  frontend::Look look = frontend::kDefaultLook;  // at another size than the screen's (looks.h)
};

class Recorder {
 public:
  // Opens the file and its encoder; throws RecordingError if either cannot be had.
  explicit Recorder(const RecordingRequest& request);

  // A retrace begins: refresh `refresh` (0, 1, 2, ... in turn) shows what `vga` and `dac` hold.
  void RetraceBegins(std::int64_t refresh, const pc::Vga& vga, const pc::Dac& dac);
  // Whether the recording is due to end with the closing screen: the show has left the graphics
  // mode, and the recording is of another size than the screen's.
  bool EndsWithClosingScreen() const;
  // The closing screen after the last graphics frame: `screen` drawn in `font`, the cursor at
  // `cursor` on for the first kCursorBlinkRefreshes refreshes, off for as
  // many, and so on. `stopRequested` is asked before each refresh: once it says yes the screen
  // stops there and this returns false, the recording left unfinished for its owner to give up.
  bool RecordClosingScreen(const pc::TextScreen& screen, frontend::Cursor cursor, frontend::VgaFont font,
                           const std::function<bool()>& stopRequested);
  // Flushes the encoder, writes the trailer and gives the file its name.
  void Finish();
  // Ends the progress line on a terminal, for a line that must start on its own.
  void EndProgressLine() { progress_.Break(); }

 private:
  void Encode(const AVFrame& picture);
  // The refresh that begins has been recorded.
  void Recorded();
  void Write(AVPacket& packet);
  double RecordedSeconds() const;

  int quiet_ = 0;
  FrameSize size_;
  frontend::Look look_;
  FormatProfile profile_;
  AvOutputFile file_;
  AvVideoEncoder encoder_;
  AvFrameConverter converter_;
  RecordingProgress progress_;
  frontend::MonitorImage frame_;  // the refresh being recorded
  std::int64_t refreshes_ = 0;    // refreshes recorded so far
  std::int64_t nextFrame_ = 0;    // the next frame of the schedule
  std::int64_t lastPts_ = -1;
  bool seenGraphics_ = false;
  bool ended_ = false;  // the show left the graphics mode
};

}  // namespace recording
