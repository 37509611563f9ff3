// A video encoder of libavcodec, as FFmpeg's encoding example drives it: open with its settings,
// send frames with their timestamps, take every packet that comes out, and at the end send the
// flush and take the rest.
#pragma once

#include <functional>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace recording {

struct EncoderSettings {
  std::string encoder;  // libavcodec's name: "ffv1", "libx264", "gif", "apng"
  int width = 0;
  int height = 0;
  AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
  AVRational timeBase{1, 1};
  AVRational frameRate{0, 1};
  std::string options;  // the encoder's own, "key=value:key=value"
  bool globalHeader = false;
  bool studioYuv = false;  // tag the stream's colours as the converter makes them (studio YUV)
};

class AvVideoEncoder {
 public:
  using PacketSink = std::function<void(AVPacket&)>;

  explicit AvVideoEncoder(const EncoderSettings& settings);
  ~AvVideoEncoder();
  AvVideoEncoder(const AvVideoEncoder&) = delete;
  AvVideoEncoder& operator=(const AvVideoEncoder&) = delete;

  const AVCodecContext& Context() const { return *context_; }
  // Encodes `frame` (its pts in the time base) and hands over the packets that are ready.
  void Send(const AVFrame& frame, const PacketSink& sink);
  // Sends the end of the stream and hands over the packets still held.
  void Flush(const PacketSink& sink);

 private:
  void Drain(const PacketSink& sink);

  AVCodecContext* context_ = nullptr;
  AVPacket* packet_ = nullptr;
};

}  // namespace recording
