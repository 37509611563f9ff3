// A media file being written through libavformat, as FFmpeg's muxing example does it: open the
// container, add the stream, write the header, write packets, write the trailer. It is written
// as the capture tool's other files are (output_file.h): under a temporary name of its own in
// the destination's folder, renamed only once the trailer is out and the file closed, so a file
// at the final name is always complete; a file given up on is removed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "frontends/capture/recording/output_file.h"

namespace recording {

class AvOutputFile {
 public:
  // Opens `file`'s temporary stand-in for writing in the container `muxer` ("matroska", "mp4", ...).
  AvOutputFile(const std::filesystem::path& file, const char* muxer);
  ~AvOutputFile();
  AvOutputFile(const AvOutputFile&) = delete;
  AvOutputFile& operator=(const AvOutputFile&) = delete;

  // Whether encoders must put their headers in the stream's parameters rather than in packets.
  bool WantsGlobalHeader() const;
  // The one video stream, described by its (open) encoder; then the header, with the
  // container's options ("movflags=+faststart").
  void Start(const AVCodecContext& encoder, const std::string& options);
  // A packet timestamped in the encoder's time base.
  void Write(AVPacket& packet, AVRational encoderTimeBase);
  // A container option that only takes effect in the trailer (a GIF's last delay).
  void SetOption(const char* name, const std::string& value);
  // Trailer, close, and rename to the final name.
  void Finish();

 private:
  void CheckWrites(const std::string& what) const;

  std::filesystem::path file_;
  std::unique_ptr<capture::OutputFile> output_;
  AVFormatContext* context_ = nullptr;
  AVStream* stream_ = nullptr;
  bool headerWritten_ = false;
  bool trailerWritten_ = false;
};

}  // namespace recording
