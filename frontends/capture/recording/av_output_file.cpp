#include "frontends/capture/recording/av_output_file.h"

#include <string_view>

extern "C" {
#include <libavutil/opt.h>
}

#include "frontends/capture/recording/av_check.h"
#include "frontends/capture/recording/shown_name.h"

namespace recording {

namespace {

std::unique_ptr<capture::OutputFile> StandIn(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::is_directory(file, error))
    throw RecordingError("cannot record into " + capture::ShownName(file) + ": it is a folder");
  try {
    return std::make_unique<capture::OutputFile>(file);
  } catch (const capture::WriteFailure& failure) {
    throw RecordingError(failure.what());
  }
}

}  // namespace

AvOutputFile::AvOutputFile(const std::filesystem::path& file, const char* muxer) : file_(file), output_(StandIn(file)) {
  // "file:" so that no part of the name is taken for another of FFmpeg's protocols.
  // FFmpeg takes names as UTF-8, on Windows too.
  const std::u8string name = output_->WritingPath().u8string();
  const std::string url = "file:" + std::string(name.begin(), name.end());
  AvCheck(avformat_alloc_output_context2(&context_, nullptr, muxer, url.c_str()),
          "cannot set up a " + std::string(muxer) + " file");
  try {
    AvCheck(avio_open(&context_->pb, url.c_str(), AVIO_FLAG_WRITE), "cannot write " + capture::ShownName(file_));
  } catch (...) {
    avformat_free_context(context_);
    throw;
  }
}

// The GIF muxer lets go of the packet it holds back only in its trailer, so a GIF given up on
// still gets one, into the stand-in that is about to be removed. (The others free all in their
// own clean-up, and an MP4's trailer would rewrite the whole file to move its index.)
AvOutputFile::~AvOutputFile() {
  if (context_ != nullptr) {
    if (headerWritten_ && !trailerWritten_ && std::string_view(context_->oformat->name) == "gif") {
      av_write_trailer(context_);
    }
    avio_closep(&context_->pb);
    avformat_free_context(context_);
  }
}

bool AvOutputFile::WantsGlobalHeader() const { return (context_->oformat->flags & AVFMT_GLOBALHEADER) != 0; }

void AvOutputFile::Start(const AVCodecContext& encoder, const std::string& options) {
  stream_ = avformat_new_stream(context_, nullptr);
  if (stream_ == nullptr) throw RecordingError("cannot add the video stream to " + capture::ShownName(file_));
  AvCheck(avcodec_parameters_from_context(stream_->codecpar, &encoder), "cannot describe the video stream");
  stream_->time_base = encoder.time_base;
  stream_->avg_frame_rate = encoder.framerate;
  AVDictionary* settings = nullptr;
  AvCheck(av_dict_parse_string(&settings, options.c_str(), "=", ":", 0), "bad container options " + options);
  const int written = avformat_write_header(context_, &settings);
  av_dict_free(&settings);
  AvCheck(written, "cannot write the header of " + capture::ShownName(file_));
  headerWritten_ = true;
  CheckWrites("cannot write the header of " + capture::ShownName(file_));
}

void AvOutputFile::Write(AVPacket& packet, AVRational encoderTimeBase) {
  av_packet_rescale_ts(&packet, encoderTimeBase, stream_->time_base);
  packet.stream_index = stream_->index;
  AvCheck(av_interleaved_write_frame(context_, &packet), "cannot write " + capture::ShownName(file_));
  CheckWrites("cannot write " + capture::ShownName(file_));
}

void AvOutputFile::SetOption(const char* name, const std::string& value) {
  AvCheck(av_opt_set(context_, name, value.c_str(), AV_OPT_SEARCH_CHILDREN), std::string("cannot set ") + name);
}

void AvOutputFile::Finish() {
  trailerWritten_ = true;
  AvCheck(av_write_trailer(context_), "cannot finish " + capture::ShownName(file_));
  CheckWrites("cannot finish " + capture::ShownName(file_));
  AvCheck(avio_closep(&context_->pb), "cannot close " + capture::ShownName(file_));
  try {
    output_->Close();
  } catch (const capture::WriteFailure& failure) {
    throw RecordingError(failure.what());
  }
}

// A failed write leaves its error on the file for the next call to find.
void AvOutputFile::CheckWrites(const std::string& what) const {
  if (context_->pb != nullptr && context_->pb->error < 0) AvCheck(context_->pb->error, what);
}

}  // namespace recording
