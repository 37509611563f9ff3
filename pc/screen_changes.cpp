/*
 * Widens the per-row column spans to cover each run of written bytes, splitting a run at the
 * window's end and clipping it to the visible bytes. Take hands the spans over and resets them.
 */
#include "pc/screen_changes.h"

#include <algorithm>

namespace pc {

void ScreenChanges::NoteRows(int firstRow, int endRow) {
  for (int y = firstRow; y < endRow; ++y) rows_[y] = {0, kScreenWidth};
}

void ScreenChanges::NoteRun(std::uint16_t offset, std::uint32_t count) {
  // Below this size a run wraps at most once, so the loop makes two passes at most.
  if (count >= kWindowBytes) {
    NoteAll();
    return;
  }
  std::uint32_t at = offset;
  while (count > 0) {
    const std::uint32_t run = std::min<std::uint32_t>(count, kWindowBytes - at);
    const std::uint32_t end = std::min<std::uint32_t>(at + run, kVisibleBytes);
    if (at < end) {
      // A partial first row, whole rows, a partial last row.
      const int firstRow = static_cast<int>(at / kScreenWidth);
      const int lastRow = static_cast<int>((end - 1) / kScreenWidth);
      if (firstRow == lastRow) {
        Note(static_cast<std::uint16_t>(at));
        Note(static_cast<std::uint16_t>(end - 1));
      } else {
        // Offset 300 with 700 bytes ends at 1000: row 0 from column 300, rows 1 and 2 whole, row 3
        // up to column 39.
        Note(static_cast<std::uint16_t>(at));
        Note(static_cast<std::uint16_t>(firstRow * kScreenWidth + kScreenWidth - 1));
        NoteRows(firstRow + 1, lastRow);
        Note(static_cast<std::uint16_t>(lastRow * kScreenWidth));
        Note(static_cast<std::uint16_t>(end - 1));
      }
    }
    count -= run;
    at = 0;
  }
}

void ScreenChanges::NoteAll() { NoteRows(0, kScreenHeight); }

RowSpans ScreenChanges::Take() {
  const RowSpans taken = rows_;
  rows_.fill(ColumnSpan{});
  return taken;
}

}  // namespace pc
