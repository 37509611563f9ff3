#include "frontends/capture/recording/av_output_file.h"

extern "C" {
#include <libavutil/opt.h>
}

#include "frontends/capture/recording/av_check.h"

namespace recording {

AvOutputFile::AvOutputFile(const std::filesystem::path& file, const char* muxer)
    : file_(file), partial_(file.string() + ".partial") {
  if (std::filesystem::is_directory(file)) throw RecordingError("cannot record into " + file.string() + ": it is a folder");
  AvCheck(avformat_alloc_output_context2(&context_, nullptr, muxer, partial_.string().c_str()),
          "cannot set up a " + std::string(muxer) + " file");
  try {
    AvCheck(avio_open(&context_->pb, partial_.string().c_str(), AVIO_FLAG_WRITE), "cannot write " + file_.string());
  } catch (...) {
    avformat_free_context(context_);
    throw;
  }
}

AvOutputFile::~AvOutputFile() {
  if (context_ != nullptr) {
    avio_closep(&context_->pb);
    avformat_free_context(context_);
  }
  if (!finished_) {
    std::error_code ignored;
    std::filesystem::remove(partial_, ignored);
  }
}

bool AvOutputFile::WantsGlobalHeader() const { return (context_->oformat->flags & AVFMT_GLOBALHEADER) != 0; }

void AvOutputFile::Start(const AVCodecContext& encoder, const std::string& options) {
  stream_ = avformat_new_stream(context_, nullptr);
  if (stream_ == nullptr) throw RecordingError("cannot add the video stream to " + file_.string());
  AvCheck(avcodec_parameters_from_context(stream_->codecpar, &encoder), "cannot describe the video stream");
  stream_->time_base = encoder.time_base;
  stream_->avg_frame_rate = encoder.framerate;
  AVDictionary* settings = nullptr;
  AvCheck(av_dict_parse_string(&settings, options.c_str(), "=", ":", 0), "bad container options " + options);
  const int written = avformat_write_header(context_, &settings);
  av_dict_free(&settings);
  AvCheck(written, "cannot write the header of " + partial_.string());
  CheckWrites("cannot write the header of " + partial_.string());
}

void AvOutputFile::Write(AVPacket& packet, AVRational encoderTimeBase) {
  av_packet_rescale_ts(&packet, encoderTimeBase, stream_->time_base);
  packet.stream_index = stream_->index;
  AvCheck(av_interleaved_write_frame(context_, &packet), "cannot write " + partial_.string());
  CheckWrites("cannot write " + partial_.string());
}

void AvOutputFile::SetOption(const char* name, const std::string& value) {
  AvCheck(av_opt_set(context_, name, value.c_str(), AV_OPT_SEARCH_CHILDREN), std::string("cannot set ") + name);
}

void AvOutputFile::Finish() {
  AvCheck(av_write_trailer(context_), "cannot finish " + partial_.string());
  CheckWrites("cannot finish " + partial_.string());
  AvCheck(avio_closep(&context_->pb), "cannot close " + partial_.string());
  std::error_code error;
  std::filesystem::rename(partial_, file_, error);
  if (error) throw RecordingError("cannot rename " + partial_.string() + " to " + file_.string() + ": " + error.message());
  finished_ = true;
}

// A failed write leaves its error on the file for the next call to find.
void AvOutputFile::CheckWrites(const std::string& what) const {
  if (context_->pb != nullptr && context_->pb->error < 0) AvCheck(context_->pb->error, what);
}

}  // namespace recording
