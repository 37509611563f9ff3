// The 80x25 text screen as runs: row by row, each stretch of neighbouring cells of one attribute
// is one run, and no run crosses a row's end. A terminal and a page both draw text this way: one
// colour change per run, not per cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "pc/vga.h"

namespace frontend {

struct TextRun {
  int row = 0;          // from 0
  int firstColumn = 0;  // from 0
  std::uint8_t attribute = 0;
  std::span<const pc::TextCell> cells;  // the run's cells, in screen order

  bool EndsRow() const { return firstColumn + static_cast<int>(cells.size()) == pc::kTextColumns; }
};

// Calls `visit` for each run, top row first, left to right.
void ForEachTextRun(const pc::TextScreen& screen, const std::function<void(const TextRun&)>& visit);

}  // namespace frontend
