// Turns pictures of colour numbers (a monitor image's 320x200, or the text screen's 720x400 dots)
// into the encoder's pictures: through libswscale from palette colours to the encoder's pixels at
// the source's own size (chroma at full resolution), then each plane
// stretched to the output size through the front ends' scaler (frontends/looks/scaler.h) in the
// recording's look. The looks mix components linearly, which holds in YUV as in RGB (the matrix
// is linear); where the vga look dims it mixes toward the plane's own black.
// The picture keeps the 4:3 shape of the monitor in any frame: it is stretched into the frame's
// picture area (frontend::PictureArea, as the window's full screen draws it) and black fills the
// rest, in the pixels' own black.
// Stretching after the conversion costs little however large the output; only 4:2:0 chroma is
// sampled once per 2x2 block.
#pragma once

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include "frontends/shared/frame_scaler.h"
#include "frontends/shared/monitor_image.h"
#include "frontends/looks/scaler.h"

namespace recording {

class AvFrameConverter {
 public:
  // `studioYuv`: YUV made with the BT.601 matrix, in the limited range. Players that read the
  // stream's colour tags and those that assume BT.601 (ffmpeg's own conversion) agree on it.
  // `source`: the size of the pictures converted. A palette picture (a GIF's) and a picture of the
  // source's own size are always `kPixels`: the one has no colours to mix into, the other is the
  // source itself.
  // `picture`: where in the width x height frame the picture goes (black around it); its origin
  // and size are made even where the format's chroma is subsampled.
  AvFrameConverter(frontend::Size source, int width, int height, frontend::Area picture, AVPixelFormat format,
                   bool studioYuv, frontend::Look look);
  ~AvFrameConverter();
  AvFrameConverter(const AvFrameConverter&) = delete;
  AvFrameConverter& operator=(const AvFrameConverter&) = delete;

  // The picture of `indices` (the source's colour numbers, row by row) in `palette`, timestamped
  // `pts`; it stays valid until the next call.
  const AVFrame& Convert(const std::uint8_t* indices, const frontend::Palette8& palette, std::int64_t pts);
  const AVFrame& Convert(const frontend::MonitorImage& frame, std::int64_t pts) {
    return Convert(frame.pixels.data(), frame.palette, pts);
  }

 private:
  // The bars around the picture, drawn in black in each plane.
  void FillBars(std::uint8_t paletteBlack);

  frontend::Size sourceSize_;
  frontend::Area area_;         // the picture's place in the frame
  bool bars_ = false;           // the picture leaves some of the frame to black
  AVFrame* source_ = nullptr;   // the screen's indices and colours
  AVFrame* screen_ = nullptr;   // the screen in the encoder's pixels, chroma unshared
  AVFrame* picture_ = nullptr;  // the encoder's picture
  SwsContext* converter_ = nullptr;
  bool direct_ = false;                         // converted straight into the picture, nothing to stretch
  std::vector<frontend::Scaler> planeScalers_;  // the screen over each plane of the picture
  std::vector<frontend::BlackBytes> planeBlacks_;
  std::vector<frontend::Area> planeAreas_;  // the picture's place in each plane
};

}  // namespace recording
