/*
 * Checks how text typed onto an 80-column text screen lands: which cells it fills, what colours
 * they keep, and where wrapping and scrolling leave rows and cursor. The tests build a small
 * screen, run the text through it and compare whole rows with their trailing blanks cut off.
 */
#include "frontends/shared/end_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/shared/text_screen_text.h"

namespace frontend {
namespace {

std::string Row(const pc::TextScreen& screen, int row) {
  const std::string text = frontend::TextRowAsUtf8(screen, row);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the result is an empty
  // string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(EndScreen, PutsStandardOutputAtTheCursorInTheCellsColours) {
  pc::TextScreen screen;
  // This cell lies under the cursor, so ^ replaces the x but must keep attribute 0x1F.
  screen[2 * pc::kTextColumns + 4] = {'x', 0x1F};
  const pc::TextScreen end = EndScreen(screen, {4, 2}, "^C\r\nok");
  EXPECT_EQ(Row(end, 2), "    ^C");
  EXPECT_EQ(end[2 * pc::kTextColumns + 4].attribute, 0x1F);
  EXPECT_EQ(Row(end, 3), "ok");
}

// At the bottom a full row wraps and a line end scrolls the screen up, each by one row.
TEST(EndScreen, WrapsFullRowsAndScrollsAtTheBottom) {
  pc::TextScreen screen;
  screen[0] = {'a', 0x07};
  screen[2 * pc::kTextColumns] = {'b', 0x07};
  // Cursors are column first. 1 and 2 fill columns 78 and 79, 345 wraps and scrolls once, and the
  // line end scrolls again: b moves from row 2 to 0, 12 from 24 to 22.
  const pc::TextScreen end = EndScreen(screen, {78, 24}, "12345\r\n");
  EXPECT_EQ(Row(end, 0), "b");
  EXPECT_EQ(Row(end, 22), std::string(78, ' ') + "12");
  EXPECT_EQ(Row(end, 23), "345");
  EXPECT_EQ(Row(end, 24), "");
}

TEST(EndScreen, AfterTheGraphicsModeTheOutputStandsAloneAtTheTop) {
  const pc::TextScreen end = EndScreenAfterGraphics("Runtime error 002 at 0211:00A4.\r\n");
  EXPECT_EQ(Row(end, 0), "Runtime error 002 at 0211:00A4.");
  for (int row = 1; row < pc::kTextRows; ++row) EXPECT_EQ(Row(end, row), "") << row;
}

// DOS's prompt after the program: on the line after the cursor's, the cursor after it.
TEST(EndScreen, TheTeletypeTellsWhereItLeftTheCursorAndHowFarTheScreenScrolled) {
  const struct {
    const char* what;
    Cursor from;
    std::string_view text;
    Cursor to;
    int scrolled;
  } cases[] = {
      {"the prompt on the next line", {0, 23}, kDosPrompt, {4, 24}, 0},
      {"the prompt from the last line scrolls", {7, 24}, kDosPrompt, {4, 24}, 1},
      {"a full row wraps", {78, 0}, "abc", {1, 1}, 0},
      {"two line ends at the bottom", {0, 24}, "\n\n", {0, 24}, 2},
  };
  for (const auto& c : cases) {
    pc::TextScreen screen;
    screen[24 * pc::kTextColumns] = {'z', 0x08};
    const TypedScreen typed = Type(screen, c.from, c.text);
    EXPECT_EQ(typed.cursor.column, c.to.column) << c.what;
    EXPECT_EQ(typed.cursor.row, c.to.row) << c.what;
    EXPECT_EQ(typed.scrolled, c.scrolled) << c.what;
  }
  const TypedScreen prompt = Type(pc::TextScreen{}, {0, 23}, kDosPrompt);
  EXPECT_EQ(Row(prompt.screen, 24), "C:\\>");
}

}  // namespace
}  // namespace frontend
