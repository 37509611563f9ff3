/*
 * Fills text screens cell by cell, turns them into HTML and compares single rows of the result
 * with spans written out in full. Put writes characters with their attribute, and Line cuts one
 * row out of the HTML, which therefore has to begin with row 0 and end each row with a newline.
 */
#include "frontends/web/text_screen_html.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace web {
namespace {

void Put(pc::TextScreen& screen, int row, int column, std::string_view text, std::uint8_t attribute) {
  for (char c : text) screen[row * pc::kTextColumns + column++] = {static_cast<std::uint8_t>(c), attribute};
}

// Each step moves just past the next newline. The row must exist: a failed find would wrap round
// to the start of the text.
std::string Line(const std::string& html, int row) {
  std::size_t start = 0;
  for (int r = 0; r < row; ++r) start = html.find('\n', start) + 1;
  return html.substr(start, html.find('\n', start) - start);
}

const std::string kGreyOnBlack = "<span style=\"color:#aaaaaa;background:#000000\">";
const std::string kDarkGreyOnBlack = "<span style=\"color:#555555;background:#000000\">";
const std::string kWhiteOnBlue = "<span style=\"color:#ffffff;background:#0000aa\">";

// One span per run of one attribute; blink (bit 7) is dropped, as on the terminal.
TEST(TextScreenAsHtml, GivesEachRunOfOneAttributeItsColours) {
  pc::TextScreen screen;
  Put(screen, 0, 0, "Hi", 0x08);
  Put(screen, 0, 2, "BOH", 0x9F);
  const std::string html = TextScreenAsHtml(screen);
  // 9Fh without bit 7 is 1Fh, white (15) on blue (1). The 75 spaces are the 80 columns less "Hi"
  // and "BOH".
  EXPECT_EQ(Line(html, 0), kDarkGreyOnBlack + "Hi</span>" + kWhiteOnBlue + "BOH</span>" + kGreyOnBlack +
                               std::string(75, ' ') + "</span>");
  EXPECT_EQ(Line(html, 24), kGreyOnBlack + std::string(80, ' ') + "</span>");
}

// Markup characters stay text; block characters become their Unicode forms.
TEST(TextScreenAsHtml, EscapesMarkupAndGivesCp437AsUnicode) {
  pc::TextScreen screen;
  Put(screen, 3, 0, "<a&b>", 0x07);
  screen[3 * pc::kTextColumns + 5].character = 0xDB;
  const std::string line = Line(TextScreenAsHtml(screen), 3);
  // 18 bytes: 4 + 1 + 5 + 1 + 4 for the escaped text and 3 for the block in UTF-8.
  EXPECT_EQ(line.substr(kGreyOnBlack.size(), 18), "&lt;a&amp;b&gt;\u2588");
}

TEST(TextScreenAsHtml, HasTwentyFiveLines) {
  const std::string html = TextScreenAsHtml(pc::TextScreen{});
  EXPECT_EQ(std::count(html.begin(), html.end(), '\n'), pc::kTextRows);
}

}  // namespace
}  // namespace web
