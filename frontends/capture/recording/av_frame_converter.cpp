#include "frontends/capture/recording/av_frame_converter.h"

#include <algorithm>
#include <array>
#include <cstring>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include "frontends/capture/recording/av_check.h"

namespace recording {

namespace {

AVFrame* NewPicture(int width, int height, AVPixelFormat format) {
  AVFrame* picture = av_frame_alloc();
  if (picture == nullptr) throw RecordingError("out of memory for a picture");
  picture->width = width;
  picture->height = height;
  picture->format = format;
  if (av_frame_get_buffer(picture, 0) < 0) {
    av_frame_free(&picture);
    throw RecordingError("out of memory for a picture");
  }
  return picture;
}

// The same pixels with every plane at full size, so the stretch is all that shapes them.
AVPixelFormat Unshared(AVPixelFormat format) { return format == AV_PIX_FMT_YUV420P ? AV_PIX_FMT_YUV444P : format; }

// swscale and the palette encoders take colours as 32-bit 0xAARRGGBB in the host's byte order.
std::uint32_t Opaque(const frontend::Rgb& c) {
  return 0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

frontend::PlaneView Plane(const AVFrame& frame, int plane, frontend::Size size) {
  return {frame.data[plane], size.width, size.height, frame.linesize[plane]};
}

// The size of each plane of a picture of `format`: chroma planes may be subsampled.
std::vector<frontend::Size> PlaneSizes(int width, int height, AVPixelFormat format) {
  const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(format);
  std::vector<frontend::Size> sizes;
  for (int plane = 0; plane < av_pix_fmt_count_planes(format); ++plane) {
    const bool chroma = plane == 1 || plane == 2;
    sizes.push_back({chroma ? AV_CEIL_RSHIFT(width, layout->log2_chroma_w) : width,
                     chroma ? AV_CEIL_RSHIFT(height, layout->log2_chroma_h) : height});
  }
  return sizes;
}

// Black in each plane: 0 in RGB; in YUV, 16 (studio range) or 0 for Y and 128 for chroma.
frontend::BlackBytes PlaneBlack(AVPixelFormat format, int plane, bool studioYuv) {
  const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(format);
  if ((layout->flags & AV_PIX_FMT_FLAG_RGB) != 0 || layout->nb_components < 3) return {};
  const std::uint8_t level = plane == 0 ? (studioYuv ? 16 : 0) : 128;
  return {level, level, level, level};
}

// `area` in a width x height frame of `format`. Subsampled chroma covers blocks of pixels (2x2 in
// 4:2:0): a picture that began or ended inside one would share its chroma with the bar beside it,
// so there the picture's origin and size are made multiples of the block, the size by trimming
// what is left over and the origin by moving it back, which keeps it inside the frame.
frontend::Area ChromaAligned(frontend::Area area, AVPixelFormat format) {
  const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(format);
  const int across = 1 << layout->log2_chroma_w;
  const int down = 1 << layout->log2_chroma_h;
  area.width -= area.width % across;
  area.height -= area.height % down;
  area.x -= area.x % across;
  area.y -= area.y % down;
  return area;
}

// `area` in each plane of a frame of `format`.
std::vector<frontend::Area> PlaneAreas(frontend::Area area, AVPixelFormat format) {
  const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(format);
  std::vector<frontend::Area> areas;
  for (int plane = 0; plane < av_pix_fmt_count_planes(format); ++plane) {
    const bool chroma = plane == 1 || plane == 2;
    const int across = chroma ? layout->log2_chroma_w : 0;
    const int down = chroma ? layout->log2_chroma_h : 0;
    areas.push_back(
        {area.x >> across, area.y >> down, AV_CEIL_RSHIFT(area.width, across), AV_CEIL_RSHIFT(area.height, down)});
  }
  return areas;
}

// The palette entry the bars of a palette picture are drawn in: a black one, else one the
// picture does not use, made black, else the darkest.
std::uint8_t PaletteBlack(const std::uint8_t* indices, std::size_t count, std::uint32_t* palette) {
  constexpr std::uint32_t kBlack = 0xFF000000u;
  for (int i = 0; i < AVPALETTE_COUNT; ++i) {
    if (palette[i] == kBlack) return static_cast<std::uint8_t>(i);
  }
  std::array<bool, AVPALETTE_COUNT> used{};
  for (std::size_t i = 0; i < count; ++i) used[indices[i]] = true;
  for (int i = 0; i < AVPALETTE_COUNT; ++i) {
    if (!used[i]) {
      palette[i] = kBlack;
      return static_cast<std::uint8_t>(i);
    }
  }
  const auto light = [](std::uint32_t c) { return (c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF); };
  int darkest = 0;
  for (int i = 1; i < AVPALETTE_COUNT; ++i) {
    if (light(palette[i]) < light(palette[darkest])) darkest = i;
  }
  return static_cast<std::uint8_t>(darkest);
}

}  // namespace

AvFrameConverter::AvFrameConverter(frontend::Size source, int width, int height, frontend::Area picture,
                                   AVPixelFormat format, bool studioYuv, frontend::Look look)
    : sourceSize_(source), area_(ChromaAligned(picture, format)) {
  bars_ = !(area_ == frontend::Area{0, 0, width, height});
  picture_ = NewPicture(width, height, format);
  source_ = NewPicture(source.width, source.height, AV_PIX_FMT_PAL8);
  const bool sourceSize = area_.width == source.width && area_.height == source.height;
  if (format == AV_PIX_FMT_PAL8 || sourceSize) look = frontend::Look::kPixels;
  planeAreas_ = PlaneAreas(area_, format);
  for (std::size_t plane = 0; plane < planeAreas_.size(); ++plane) {
    planeScalers_.emplace_back(look, source, frontend::Size{planeAreas_[plane].width, planeAreas_[plane].height});
    planeBlacks_.push_back(PlaneBlack(format, static_cast<int>(plane), studioYuv));
  }
  if (format == AV_PIX_FMT_PAL8) return;
  // At the source's own size, filling the frame, the conversion writes the picture itself.
  direct_ = sourceSize && !bars_ && Unshared(format) == format;
  if (!direct_) screen_ = NewPicture(source.width, source.height, Unshared(format));
  converter_ = sws_getContext(source.width, source.height, AV_PIX_FMT_PAL8, source.width, source.height,
                              Unshared(format), SWS_POINT, nullptr, nullptr, nullptr);
  if (converter_ == nullptr) throw RecordingError("libswscale cannot make the encoder's pixels");
  if (studioYuv) {
    const int* matrix = sws_getCoefficients(SWS_CS_ITU601);
    AvCheck(sws_setColorspaceDetails(converter_, matrix, 1, matrix, 0, 0, 1 << 16, 1 << 16),
            "libswscale cannot use the BT.601 colour matrix");
  }
}

AvFrameConverter::~AvFrameConverter() {
  sws_freeContext(converter_);
  av_frame_free(&picture_);
  av_frame_free(&screen_);
  av_frame_free(&source_);
}

void AvFrameConverter::FillBars(std::uint8_t paletteBlack) {
  const auto format = static_cast<AVPixelFormat>(picture_->format);
  const std::vector<frontend::Size> sizes = PlaneSizes(picture_->width, picture_->height, format);
  const int bytesPerPixel = planeScalers_.size() == 1 ? av_pix_fmt_desc_get(format)->comp[0].step : 1;
  for (std::size_t plane = 0; plane < sizes.size(); ++plane) {
    // Black is one byte repeated in every format here: 0 in RGB, the plane's level in YUV.
    const std::uint8_t black = format == AV_PIX_FMT_PAL8 ? paletteBlack : planeBlacks_[plane][0];
    const frontend::Area& a = planeAreas_[plane];
    const std::size_t rowBytes = static_cast<std::size_t>(sizes[plane].width) * bytesPerPixel;
    const std::size_t left = static_cast<std::size_t>(a.x) * bytesPerPixel;
    const std::size_t right = static_cast<std::size_t>(a.x + a.width) * bytesPerPixel;
    for (int y = 0; y < sizes[plane].height; ++y) {
      std::uint8_t* row = picture_->data[plane] + static_cast<std::ptrdiff_t>(y) * picture_->linesize[plane];
      if (y < a.y || y >= a.y + a.height) {
        std::memset(row, black, rowBytes);
      } else {
        std::memset(row, black, left);
        std::memset(row + right, black, rowBytes - right);
      }
    }
  }
}

const AVFrame& AvFrameConverter::Convert(const std::uint8_t* indices, const frontend::Palette8& palette,
                                         std::int64_t pts) {
  // An encoder may still hold the last picture; then this one gets a buffer of its own.
  AvCheck(av_frame_make_writable(picture_), "out of memory for a picture");
  const int width = sourceSize_.width;
  const int height = sourceSize_.height;
  for (int y = 0; y < height; ++y) std::copy_n(indices + y * width, width, source_->data[0] + y * source_->linesize[0]);
  std::transform(palette.begin(), palette.end(), reinterpret_cast<std::uint32_t*>(source_->data[1]), Opaque);
  const AVFrame* screen = source_;
  if (converter_ != nullptr) {
    AVFrame& into = direct_ ? *picture_ : *screen_;
    const int rows = sws_scale(converter_, source_->data, source_->linesize, 0, height, into.data, into.linesize);
    if (rows != height) throw RecordingError("libswscale could not convert a picture");
    picture_->pts = pts;
    if (direct_) return *picture_;
    screen = screen_;
  }
  const auto format = static_cast<AVPixelFormat>(picture_->format);
  // Every format here keeps one component per plane or all of them packed in plane 0.
  const int bytesPerPixel = planeScalers_.size() == 1 ? av_pix_fmt_desc_get(format)->comp[0].step : 1;
  for (std::size_t plane = 0; plane < planeScalers_.size(); ++plane) {
    const frontend::Scaler& scaler = planeScalers_[plane];
    const int p = static_cast<int>(plane);
    const frontend::Area& a = planeAreas_[plane];
    frontend::PlaneView into = Plane(*picture_, p, scaler.Target());
    into.data += static_cast<std::ptrdiff_t>(a.y) * into.stride + static_cast<std::ptrdiff_t>(a.x) * bytesPerPixel;
    scaler.ScalePlane(Plane(*screen, p, scaler.Source()), into, bytesPerPixel, planeBlacks_[plane]);
  }
  std::uint8_t paletteBlack = 0;
  if (format == AV_PIX_FMT_PAL8) {
    std::copy_n(source_->data[1], AVPALETTE_SIZE, picture_->data[1]);
    if (bars_) {
      paletteBlack = PaletteBlack(indices, static_cast<std::size_t>(width) * height,
                                  reinterpret_cast<std::uint32_t*>(picture_->data[1]));
    }
  }
  if (bars_) FillBars(paletteBlack);
  picture_->pts = pts;
  return *picture_;
}

}  // namespace recording
