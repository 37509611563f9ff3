/*
 * Splits each row into runs of equal attribute and hands them to the visitor as views of the
 * screen's own cells, not copies.
 */
#include "frontends/shared/text_runs.h"

namespace frontend {

void ForEachTextRun(const pc::TextScreen& screen, const std::function<void(const TextRun&)>& visit) {
  const std::span<const pc::TextCell> cells(screen);
  for (int row = 0; row < pc::kTextRows; ++row) {
    const auto line = cells.subspan(static_cast<std::size_t>(row) * pc::kTextColumns, pc::kTextColumns);
    int first = 0;
    for (int column = 1; column <= pc::kTextColumns; ++column) {
      // Column 80 closes the row's last run; testing for it first keeps line[80] from being read.
      if (column < pc::kTextColumns && line[column].attribute == line[first].attribute) continue;
      visit({row, first, line[first].attribute, line.subspan(first, column - first)});
      first = column;
    }
  }
}

}  // namespace frontend
