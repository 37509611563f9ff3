/*
 * Copies each reported run into a plain value with its own string, so that a screen's runs can be
 * compared, in order, with literals.
 */
#include "frontends/shared/text_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frontend {
namespace {

struct Seen {
  int row, firstColumn, attribute;
  std::string text;
  bool endsRow;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> RunsOf(const pc::TextScreen& screen) {
  std::vector<Seen> runs;
  ForEachTextRun(screen, [&runs](const TextRun& run) {
    std::string text;
    for (const pc::TextCell& cell : run.cells) text += static_cast<char>(cell.character);
    runs.push_back({run.row, run.firstColumn, run.attribute, text, run.EndsRow()});
  });
  return runs;
}

// A run ends where the attribute changes and at every row's end, even when the next row
// starts in the same attribute; the whole screen is visited, every cell once.
TEST(ForEachTextRun, SplitsRowsAtEachAttributeChange) {
  pc::TextScreen screen{};
  for (pc::TextCell& cell : screen) cell = {'.', 0x07};
  const std::string hello = "Hello";
  // Columns 10 to 14 change attribute, so row 3 splits into 10 + 5 + 65 cells.
  for (int i = 0; i < 5; ++i) screen[3 * pc::kTextColumns + 10 + i] = {static_cast<std::uint8_t>(hello[i]), 0x1F};
  // This cell and the next one set are neighbours in the array with the same attribute; only the
  // row's end keeps them in separate runs.
  screen[4 * pc::kTextColumns + 79] = {'!', 0x4E};
  screen[5 * pc::kTextColumns] = {'?', 0x4E};

  const std::vector<Seen> runs = RunsOf(screen);
  // One run for each row, two more for row 3 and one more each for rows 4 and 5. A wrong count
  // stops the test before the indexing below.
  ASSERT_EQ(runs.size(), 25u + 2 + 2);
  EXPECT_EQ(runs[3], (Seen{3, 0, 0x07, std::string(10, '.'), false}));
  EXPECT_EQ(runs[4], (Seen{3, 10, 0x1F, "Hello", false}));
  EXPECT_EQ(runs[5], (Seen{3, 15, 0x07, std::string(65, '.'), true}));
  EXPECT_EQ(runs[6], (Seen{4, 0, 0x07, std::string(79, '.'), false}));
  EXPECT_EQ(runs[7], (Seen{4, 79, 0x4E, "!", true}));
  EXPECT_EQ(runs[8], (Seen{5, 0, 0x4E, "?", false}));
  EXPECT_EQ(runs[9], (Seen{5, 1, 0x07, std::string(79, '.'), true}));
  std::size_t cells = 0;
  for (const Seen& run : runs) cells += run.text.size();
  EXPECT_EQ(cells, screen.size());
  EXPECT_EQ(runs.back().row, pc::kTextRows - 1);
}

}  // namespace
}  // namespace frontend
