// The mixing looks' pass along a row: one source row of pixels stretched across target columns by
// the column axis's taps (axis_taps.h). Each component of a target pixel is
//
//   (a * weight + b * next + black * (256 - weight - next) + 128) >> 8
//
// with a and b the components of the tap's two source pixels. A solid tap (weight 256) gives a
// exactly, so the pass is one formula for every tap. The window's 32-bit pixels take most of the
// drawing time of a frame in these looks, so they have a version for processors with AVX2 that
// mixes eight pixels at a time, and the page's one with WebAssembly's vector instructions that
// mixes four; both give the same bytes as the plain one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontends/looks/axis_taps.h"

namespace frontend {

// The bytes of black in a pixel of a plane, component by component: where a look dims (between
// scan lines) it mixes toward these. 0 for RGB; 16 and 128 for studio-range Y and chroma.
using BlackBytes = std::array<std::uint8_t, 4>;

class RowStretch {
 public:
  RowStretch() = default;
  // Taps of an axis of `sourceSize` source pixels; a row is never read past that.
  RowStretch(const AxisTaps& taps, int sourceSize);

  // Source columns [SourceFirst(first), SourceEnd(end)) hold every one that target columns
  // [first, end) read.
  int SourceFirst(int first) const { return readFirst_[static_cast<std::size_t>(first)]; }
  int SourceEnd(int end) const { return readEnd_[static_cast<std::size_t>(end) - 1]; }

  // Target columns [first, end) of source row `from` (pixels of kBytes bytes, column 0 first)
  // into `to`, which holds target column `first` first. kBytes is 1, 3 or 4.
  template <int kBytes>
  void Stretch(const std::uint8_t* from, int first, int end, const BlackBytes& black, std::uint8_t* to) const;
  // The same for 4-byte pixels without vector instructions, whatever the processor.
  void StretchPlain4(const std::uint8_t* from, int first, int end, const BlackBytes& black, std::uint8_t* to) const;

 private:
  // Per target column, structures of arrays so that eight columns load at once: the tap's first
  // source pixel; the pixel mixed in (first + 1, or first itself where its weight is 0, so that no
  // read goes past the row); and the two weights as one word, weight | next << 16.
  [[maybe_unused]] int sourceSize_ = 0;  // read by the vector version only
  std::vector<std::int32_t> first_;
  std::vector<std::int32_t> second_;
  std::vector<std::uint32_t> weights_;
  // The least source pixel read from each target column on, and one past the greatest read up
  // to it.
  std::vector<int> readFirst_;
  std::vector<int> readEnd_;
};

}  // namespace frontend
