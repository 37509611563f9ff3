// The recorder: one frame for each refresh of the display, as the monitor showed it when the
// refresh's retrace began, from the program's start until the show leaves the graphics mode or
// the recording is finished. The format follows the file's extension (recording_format.h).
//
// Frame k of a .mkv, .mp4 or .apng is refresh k, timestamped k refreshes after the start; with
// a frame rate, and always for a .gif, each frame shows the refresh on the screen at the moment
// the frame appears. A failure while writing throws RecordingError and leaves no file at the
// recording's name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "frontends/capture/recording/av_frame_converter.h"
#include "frontends/capture/recording/av_output_file.h"
#include "frontends/capture/recording/av_video_encoder.h"
#include "frontends/capture/recording/format_profile.h"
#include "frontends/capture/recording/recording_progress.h"
#include "frontends/core/looks.h"
#include "frontends/core/monitor_image.h"
#include "pc/dac.h"
#include "pc/vga.h"

namespace recording {

struct RecordingRequest {
  std::filesystem::path file;
  RecordingFormat format = RecordingFormat::kMkv;
  std::optional<FrameSize> size;  // the format's own when absent
  std::optional<int> fps;         // every refresh when absent (a GIF: 50 a second)
  const char* programName = "";   // what the progress line starts with
  frontend::Look look = frontend::kDefaultLook;  // at another size than the screen's (looks.h)
};

class Recorder {
 public:
  // Opens the file and its encoder; throws RecordingError if either cannot be had.
  explicit Recorder(const RecordingRequest& request);

  // A retrace begins: refresh `refresh` (0, 1, 2, ... in turn) shows what `vga` and `dac` hold.
  void RetraceBegins(std::int64_t refresh, const pc::Vga& vga, const pc::Dac& dac);
  // Flushes the encoder, writes the trailer and gives the file its name.
  void Finish();
  // Ends the progress line on a terminal, for a line that must start on its own.
  void EndProgressLine() { progress_.Break(); }

 private:
  void Encode(const frontend::MonitorImage& frame, std::int64_t pts);
  void Write(AVPacket& packet);
  double RecordedSeconds() const;

  int quiet_ = 0;
  FrameSize size_;
  FormatProfile profile_;
  AvOutputFile file_;
  AvVideoEncoder encoder_;
  AvFrameConverter converter_;
  RecordingProgress progress_;
  frontend::MonitorImage frame_;  // the refresh being recorded
  std::int64_t refreshes_ = 0;   // refreshes recorded so far
  std::int64_t nextFrame_ = 0;   // the next frame of the schedule
  std::int64_t lastPts_ = -1;
  bool seenGraphics_ = false;
  bool ended_ = false;  // the show left the graphics mode
};

}  // namespace recording
