// The one scaler of the front ends: a picture of source size stretched to a target size in a
// look. The window draws the monitor image through it (frame_scaler.h), the recorder each plane
// of the encoder's picture.
//
// Looks: `kPixels`, nearest pixels, where target position t shows source position
// floor((t + 1/2) * n / N) on an axis of n source and N target positions: every source pixel
// becomes a whole block and no colour is mixed. A look that mixes neighbours (linear after a
// whole-factor stretch, a monitor's scan lines) is one more Look here: it widens the target span
// a source span touches, which is why callers ask the scaler for it rather than work it out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace frontend {

enum class Look : std::uint8_t { kPixels };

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

  Size Source() const { return source_; }
  Size Target() const { return target_; }
  // The target columns (rows) that show source columns (rows) `source`.
  Span TargetColumns(Span source) const { return {columnStarts_[source.first], columnStarts_[source.end]}; }
  Span TargetRows(Span source) const { return {rowStarts_[source.first], rowStarts_[source.end]}; }

  // Draws the columns `columns` of source row `row` (its pixels at `from`, column 0 first) into
  // every target row that shows it; `to` is target pixel (0, 0), rows `stride` bytes apart. Each
  // source value becomes a target pixel of type Out through `colourOf`.
  template <typename Out, typename In, typename ColourOf>
  void DrawRow(const In* from, int row, Span columns, std::uint8_t* to, std::ptrdiff_t stride,
               ColourOf colourOf) const;

  // The whole of `from` over the whole of `to`, pixels of `bytesPerPixel` bytes copied as they
  // are (1 to 4, 6 or 8). The planes' sizes are the scaler's.
  void ScalePlane(const PlaneView& from, const PlaneView& to, int bytesPerPixel) const;

 private:
  template <int kWidth, typename In, typename Out, typename ColourOf>
  static void Repeat(const In* from, const In* end, Out* out, ColourOf colourOf) {
    for (; from != end; ++from, out += kWidth) {
      const Out colour = colourOf(*from);
      for (int i = 0; i < kWidth; ++i) out[i] = colour;
    }
  }

  Size source_{};
  Size target_{};
  // The first target column of each source column and the first target row of each source row;
  // one more entry closes the last.
  std::vector<int> columnStarts_ = {0};
  std::vector<int> rowStarts_ = {0};
  int columnWidth_ = 0;  // target columns per source column when all are equal, else 0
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

}  // namespace frontend
