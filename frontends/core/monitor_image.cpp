/*
 * Snapshots the screen as colour indices with their palette, and stretches blocks of pixels.
 * MergeRepeatedColours rewrites the indices and leaves the palette alone. ScaleNearest copies
 * bytes without reading them as colours, so it works on indices and packed pixels alike.
 */
#include "frontends/capture/recording/displayed_frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace recording {

DisplayedFrame DisplayedFrame::Seen(const pc::Vga& vga, const pc::Dac& dac) {
  DisplayedFrame frame;
  if (!vga.RefreshOn() || vga.Mode() != pc::VideoMode::kGraphics320x200) return frame;
  std::copy_n(vga.Window().begin(), pc::kVisibleBytes, frame.indices.begin());
  frame.palette = frontend::PaletteAs8Bit(dac);
  return frame;
}

void MergeRepeatedColours(DisplayedFrame& frame) {
  std::array<std::uint8_t, pc::kDacEntries> first{};
  for (int i = 0; i < pc::kDacEntries; ++i) {
    const frontend::Rgb c = frame.palette[i];
    // The search needs no bound: it stops at entry i itself at the latest. If entry 7 repeats
    // entry 3 and none before it, first[7] is 3.
    int j = 0;
    while (frame.palette[j].r != c.r || frame.palette[j].g != c.g || frame.palette[j].b != c.b) ++j;
    first[i] = static_cast<std::uint8_t>(j);
  }
  for (std::uint8_t& index : frame.indices) index = first[index];
}

namespace {

// The source coordinate under the centre of output pixel `out` of `outSize`.
int SourceAt(int out, int outSize, int sourceSize) {
  // Below sourceSize for any out below outSize. From 320 to 1440, outputs 0 to 3 take source 0 and
  // outputs 4 to 8 take source 1.
  return static_cast<int>((2LL * out + 1) * sourceSize / (2LL * outSize));
}

}  // namespace

void ScaleNearest(const PlaneView& from, const PlaneView& to, int bytesPerPixel) {
  std::vector<int> columns(to.width);
  for (int x = 0; x < to.width; ++x) columns[x] = SourceAt(x, to.width, from.width) * bytesPerPixel;
  const std::size_t rowBytes = static_cast<std::size_t>(to.width) * bytesPerPixel;
  // No source row is -1, so the first line is never copied from above.
  int previousRow = -1;
  for (int y = 0; y < to.height; ++y) {
    std::uint8_t* out = to.data + static_cast<std::ptrdiff_t>(y) * to.stride;
    const int row = SourceAt(y, to.height, from.height);
    if (row == previousRow) {
      std::memcpy(out, out - to.stride, rowBytes);  // the same source row as the line above
      continue;
    }
    const std::uint8_t* source = from.data + static_cast<std::ptrdiff_t>(row) * from.stride;
    if (bytesPerPixel == 1) {
      for (int x = 0; x < to.width; ++x) out[x] = source[columns[x]];
    } else {
      for (int x = 0; x < to.width; ++x) std::memcpy(out + x * bytesPerPixel, source + columns[x], bytesPerPixel);
    }
    previousRow = row;
  }
}

}  // namespace recording
