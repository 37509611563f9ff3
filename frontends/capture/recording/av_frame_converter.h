// Turns monitor images into the encoder's pictures: through libswscale from palette colours to
// the encoder's pixels at the screen's own size (chroma at full resolution), then each plane
// stretched to the output size through the front ends' scaler (frontends/core/scaler.h) in the
// recording's look. The looks mix components linearly, which holds in YUV as in RGB (the matrix
// is linear); where the vga look dims it mixes toward the plane's own black.
// Stretching after the conversion costs little however large the output; only 4:2:0 chroma is
// sampled once per 2x2 block.
#pragma once

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include "frontends/core/monitor_image.h"
#include "frontends/core/scaler.h"

namespace recording {

class AvFrameConverter {
 public:
  // `studioYuv`: YUV made with the BT.601 matrix, in the limited range. Players that read the
  // stream's colour tags and those that assume BT.601 (ffmpeg's own conversion) agree on it.
  // A palette picture (a GIF's) and a picture of the screen's own size are always `kPixels`: the
  // one has no colours to mix into, the other is the screen itself.
  AvFrameConverter(int width, int height, AVPixelFormat format, bool studioYuv, frontend::Look look);
  ~AvFrameConverter();
  AvFrameConverter(const AvFrameConverter&) = delete;
  AvFrameConverter& operator=(const AvFrameConverter&) = delete;

  // The picture of `frame`, timestamped `pts`; it stays valid until the next call.
  const AVFrame& Convert(const frontend::MonitorImage& frame, std::int64_t pts);

 private:
  AVFrame* source_ = nullptr;  // the screen's indices and colours
  AVFrame* screen_ = nullptr;  // the screen in the encoder's pixels, chroma unshared
  AVFrame* picture_ = nullptr;  // the encoder's picture
  SwsContext* converter_ = nullptr;
  bool direct_ = false;  // converted straight into the picture, nothing to stretch
  std::vector<frontend::Scaler> planeScalers_;  // the screen over each plane of the picture
  std::vector<frontend::BlackBytes> planeBlacks_;
};

}  // namespace recording
