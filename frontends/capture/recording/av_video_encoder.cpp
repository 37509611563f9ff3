/*
 * Opens a libavcodec encoder from a set of settings and turns frames into packets. Send and Flush
 * both feed the encoder and then let Drain empty it, so one call may give the sink no packet or
 * several. They all pass through the single packet_, so a sink must be done with each before it
 * returns. Flush comes last, since the encoder takes no frames after it.
 */
#include "frontends/capture/recording/av_video_encoder.h"

#include "frontends/capture/recording/av_check.h"

namespace recording {

AvVideoEncoder::AvVideoEncoder(const EncoderSettings& settings) {
  const AVCodec* codec = avcodec_find_encoder_by_name(settings.encoder.c_str());
  if (codec == nullptr) throw RecordingError("this FFmpeg has no " + settings.encoder + " encoder");
  context_ = avcodec_alloc_context3(codec);
  packet_ = av_packet_alloc();
  if (context_ == nullptr || packet_ == nullptr) {
    av_packet_free(&packet_);
    avcodec_free_context(&context_);
    throw RecordingError("out of memory for the " + settings.encoder + " encoder");
  }
  context_->width = settings.width;
  context_->height = settings.height;
  context_->pix_fmt = settings.pixelFormat;
  context_->time_base = settings.timeBase;
  context_->framerate = settings.frameRate;
  context_->sample_aspect_ratio = {1, 1};
  if (settings.globalHeader) context_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (settings.studioYuv) {
    context_->colorspace = AVCOL_SPC_SMPTE170M;
    context_->color_primaries = AVCOL_PRI_BT709;
    context_->color_trc = AVCOL_TRC_BT709;
    context_->color_range = AVCOL_RANGE_MPEG;
  }
  AVDictionary* options = nullptr;
  AvCheck(av_dict_parse_string(&options, settings.options.c_str(), "=", ":", 0),
          "bad encoder options " + settings.options);
  const int opened = avcodec_open2(context_, codec, &options);
  // An option the encoder did not take is left in the dictionary: a setting silently lost.
  const AVDictionaryEntry* unused = av_dict_get(options, "", nullptr, AV_DICT_IGNORE_SUFFIX);
  // The key belongs to the dictionary, so it is copied before the dictionary is freed.
  const std::string unusedName = unused != nullptr ? unused->key : "";
  av_dict_free(&options);
  // The destructor does not run when a constructor throws, so the packet and context are freed
  // here. The open's own error goes first, as a failed open can leave options unused too.
  try {
    AvCheck(opened, "cannot open the " + settings.encoder + " encoder");
    if (!unusedName.empty()) throw RecordingError("the " + settings.encoder + " encoder has no option " + unusedName);
  } catch (...) {
    av_packet_free(&packet_);
    avcodec_free_context(&context_);
    throw;
  }
}

AvVideoEncoder::~AvVideoEncoder() {
  av_packet_free(&packet_);
  avcodec_free_context(&context_);
}

void AvVideoEncoder::Send(const AVFrame& frame, const PacketSink& sink) {
  AvCheck(avcodec_send_frame(context_, &frame), "cannot encode a frame");
  Drain(sink);
}

void AvVideoEncoder::Flush(const PacketSink& sink) {
  AvCheck(avcodec_send_frame(context_, nullptr), "cannot finish encoding");
  Drain(sink);
}

void AvVideoEncoder::Drain(const PacketSink& sink) {
  for (;;) {
    const int received = avcodec_receive_packet(context_, packet_);
    // EAGAIN means the encoder wants another frame first, EOF that a flushed encoder is empty.
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
    AvCheck(received, "cannot encode a frame");
    sink(*packet_);
    av_packet_unref(packet_);
  }
}

}  // namespace recording
