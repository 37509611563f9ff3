// The one scaler of the front ends: a picture of source size stretched to a target size in a
// look (looks.h). The window draws the monitor image through it (frame_scaler.h), the recorder each
// plane of the encoder's picture, and the page its canvas, in its WebAssembly at the picture box's
// size (monitor_view.h): the same code, so a look is the same pixels in each (docs/looks.md).
//
// `kPixels` (look_pixels.h) repeats each source pixel as a whole block and is drawn by copying.
// `kSharp` (look_sharp.h) and `kVga` (look_vga.h) mix neighbours: each axis has a table of taps
// (axis_taps.h), at most two neighbouring source positions per target position with integer
// weights, and a target pixel is the separable sum of its row's and column's taps, component by
// component in 8 bits. Mixing widens the target span a source span touches, which is why callers
// ask the scaler for it (TargetColumns, TargetRows) rather than work it out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "frontends/looks/axis_taps.h"
#include "frontends/looks/looks.h"
#include "frontends/looks/row_stretch.h"

namespace frontend {

struct Size {
  int width = 0;
  int height = 0;
};

// Positions [first, end) along one axis; empty when first == end.
struct Span {
  int first = 0;
  int end = 0;
  bool Empty() const { return first == end; }
  int Length() const { return end - first; }
};

// A block of pixels of some bytes each, rows `stride` bytes apart.
struct PlaneView {
  std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

class Scaler {
 public:
  Scaler() = default;
  Scaler(Look look, Size source, Size target);

  Look GetLook() const { return look_; }
  Size Source() const { return source_; }
  Size Target() const { return target_; }
  // The target columns (rows) that show anything of source columns (rows) `source`.
  Span TargetColumns(Span source) const { return Reach(columnReach_, source); }
  Span TargetRows(Span source) const { return Reach(rowReach_, source); }
  // Each target column's (row's) source positions and weights; empty for kPixels.
  const AxisTaps& ColumnTaps() const { return columnTaps_; }
  const AxisTaps& RowTaps() const { return rowTaps_; }

  // kPixels only: draws the columns `columns` of source row `row` (its pixels at `from`, column 0
  // first) into every target row that shows it; `to` is target pixel (0, 0), rows `stride` bytes
  // apart. Each source value becomes a target pixel of type Out through `colourOf`.
  template <typename Out, typename In, typename ColourOf>
  void DrawRow(const In* from, int row, Span columns, std::uint8_t* to, std::ptrdiff_t stride, ColourOf colourOf) const;

  // Any look: draws every target pixel that shows source rows `rows`, columns `columns`, of
  // `frame` (8-bit values, row r at frame + r * frameStride; rows and columns beside the spans are
  // read where the look mixes them in). Each value becomes a 32-bit pixel through `colourOf`, and
  // pixels are mixed byte by byte, so any format of four 8-bit components works; `black` is the
  // format's black. `shared` names the bytes that black and every colour have alike (the page's
  // alpha, 255 throughout): any mix leaves them as they are, so they are mixed as zeros, which
  // costs less, and set afterwards.
  template <typename ColourOf>
  void DrawRows(const std::uint8_t* frame, int frameStride, Span rows, Span columns, std::uint8_t* to,
                std::ptrdiff_t stride, ColourOf colourOf, std::uint32_t black, std::uint32_t shared = 0) const;

  // The whole of `from` over the whole of `to`. kPixels copies pixels of `bytesPerPixel` bytes as
  // they are (1 to 4, 6 or 8); the mixing looks take 8-bit components (1, 3 or 4 a pixel) and
  // dim toward `black`. The planes' sizes are the scaler's.
  void ScalePlane(const PlaneView& from, const PlaneView& to, int bytesPerPixel, BlackBytes black = {}) const;

 private:
  static Span Reach(const AxisReach& reach, Span source) {
    if (source.Empty()) return {reach.first[source.first], reach.first[source.first]};
    return {reach.first[source.first], reach.end[source.end - 1]};
  }
  // Source row r's pixels of `bytesPerPixel` bytes, column 0 first; only those of `columns` are read.
  using SourceRow = std::function<const std::uint8_t*(int r, Span columns)>;
  // The mixing looks' drawing: target rows `rows`, columns `columns`.
  // With 4-byte pixels, the bytes of `shared` are set to those of `sharedValue` in every target
  // pixel drawn.
  void Mix(Span rows, Span columns, int bytesPerPixel, const SourceRow& sourceRow, std::uint8_t* to,
           std::ptrdiff_t stride, BlackBytes black, std::uint32_t shared = 0, std::uint32_t sharedValue = 0) const;

  template <int kWidth, typename In, typename Out, typename ColourOf>
  static void Repeat(const In* from, const In* end, Out* out, ColourOf colourOf) {
    for (; from != end; ++from, out += kWidth) {
      const Out colour = colourOf(*from);
      for (int i = 0; i < kWidth; ++i) out[i] = colour;
    }
  }

  Look look_ = Look::kPixels;
  Size source_{};
  Size target_{};
  // kPixels: the first target column of each source column and the first target row of each
  // source row; one more entry closes the last.
  std::vector<int> columnStarts_ = {0};
  std::vector<int> rowStarts_ = {0};
  int columnWidth_ = 0;  // target columns per source column when all are equal, else 0
  AxisTaps columnTaps_;
  AxisTaps rowTaps_;
  RowStretch columnStretch_;
  AxisReach columnReach_{{0}, {0}};
  AxisReach rowReach_{{0}, {0}};
  // Drawing scratch: one source row's colours, and two source rows stretched across (rows of
  // either parity, so a target row's two neighbours are both at hand).
  mutable std::vector<std::uint32_t> colourRow_;
  mutable std::array<std::vector<std::uint8_t>, 2> stretched_;
  mutable std::array<int, 2> stretchedRow_{-1, -1};
  mutable std::vector<std::uint8_t> blackRow_;
};

template <typename Out, typename In, typename ColourOf>
void Scaler::DrawRow(const In* from, int row, Span columns, std::uint8_t* to, std::ptrdiff_t stride,
                     ColourOf colourOf) const {
  const Span rows = TargetRows({row, row + 1});
  if (rows.Empty() || columns.Empty()) return;
  const Span out = TargetColumns(columns);
  const std::size_t bytes = sizeof(Out) * static_cast<std::size_t>(out.Length());
  std::uint8_t* firstRow = to + rows.first * stride + static_cast<std::ptrdiff_t>(sizeof(Out)) * out.first;
  Out* first = reinterpret_cast<Out*>(firstRow);
  // A target two or three times the source's width gives every source column the same width;
  // the stretch is then a fixed number of stores per pixel, which the compiler unrolls.
  switch (columnWidth_) {
    case 2:
      Repeat<2>(from + columns.first, from + columns.end, first, colourOf);
      break;
    case 3:
      Repeat<3>(from + columns.first, from + columns.end, first, colourOf);
      break;
    default: {
      Out* p = first;
      for (int x = columns.first; x < columns.end; ++x) {
        const Out colour = colourOf(from[x]);
        for (int run = columnStarts_[x + 1] - columnStarts_[x]; run > 0; --run) *p++ = colour;
      }
    }
  }
  // The row is drawn once and copied to the other target rows it covers.
  for (int y = rows.first + 1; y < rows.end; ++y) std::memcpy(firstRow + (y - rows.first) * stride, firstRow, bytes);
}

template <typename ColourOf>
void Scaler::DrawRows(const std::uint8_t* frame, int frameStride, Span rows, Span columns, std::uint8_t* to,
                      std::ptrdiff_t stride, ColourOf colourOf, std::uint32_t black, std::uint32_t shared) const {
  if (look_ == Look::kPixels) {
    for (int y = rows.first; y < rows.end; ++y)
      DrawRow<std::uint32_t>(frame + y * frameStride, y, columns, to, stride, colourOf);
    return;
  }
  BlackBytes blackBytes{};
  const std::uint32_t mixedBlack = black & ~shared;
  std::memcpy(blackBytes.data(), &mixedBlack, sizeof mixedBlack);
  colourRow_.resize(static_cast<std::size_t>(source_.width));
  const auto sourceRow = [&](int r, Span read) {
    const std::uint8_t* values = frame + r * frameStride;
    for (int x = read.first; x < read.end; ++x) colourRow_[static_cast<std::size_t>(x)] = colourOf(values[x]);
    return reinterpret_cast<const std::uint8_t*>(colourRow_.data());
  };
  Mix(TargetRows(rows), TargetColumns(columns), sizeof(std::uint32_t), sourceRow, to, stride, blackBytes, shared,
      black & shared);
}

}  // namespace frontend
