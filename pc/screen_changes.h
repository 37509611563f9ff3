// Which pixels of the visible screen were written since a front end last took the changes: per
// row the span from the first to the last written column. A front end that shows frames looks
// only at these rows, so a frame in which the show touches a few pixels costs a few pixels to
// show, and a still screen costs nothing.
#pragma once

#include <array>
#include <cstdint>

#include "pc/screen_geometry.h"

namespace pc {

// Columns [first, end) of one row; empty when first >= end.
struct ColumnSpan {
  std::uint16_t first = kScreenWidth;
  std::uint16_t end = 0;
  bool Empty() const { return first >= end; }
  bool operator==(const ColumnSpan&) const = default;
};

using RowSpans = std::array<ColumnSpan, kScreenHeight>;

class ScreenChanges {
 public:
  // One byte at a window offset; bytes past the visible screen are never shown and not noted.
  void Note(std::uint16_t offset) {
    if (offset >= kVisibleBytes) return;
    ColumnSpan& span = rows_[offset / kScreenWidth];
    const auto column = static_cast<std::uint16_t>(offset % kScreenWidth);
    if (column < span.first) span.first = column;
    if (column >= span.end) span.end = static_cast<std::uint16_t>(column + 1);
  }
  // `count` bytes from `offset`, wrapping at the end of the window as the card does.
  void NoteRun(std::uint16_t offset, std::uint32_t count);
  void NoteAll();

  const RowSpans& Rows() const { return rows_; }
  // The changes so far; the next look starts from none.
  RowSpans Take();

 private:
  void NoteRows(int firstRow, int endRow);
  RowSpans rows_{};
};

}  // namespace pc
