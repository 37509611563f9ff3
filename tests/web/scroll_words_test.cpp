// The scroller's message in words, and the names of its pictograms against the art they are.
#include "frontends/web/scroll_words.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "data/charset.h"
#include "data/scroll_text.h"

namespace web {
namespace {

// A name is set off by one space even where the line has none, so "DE!!!" becomes "(star) (skull)
// !!!", while a space already there is not doubled. Spaces at the end of a line go.
TEST(ScrollWords, PictogramsBecomeTheirNamesAndSpacesCollapse) {
  const struct {
    const char* line;
    const char* words;
  } cases[] = {
      {"O     hello everybody! ", "(smiley) hello everybody!"},
      {"ABC DE!!! O ", "(heart) (note) (arrow) (star) (skull) !!! (smiley)"},
      {"ABCDEFGHIJ..10..9..     ",
       "(heart) (note) (arrow) (star) (skull) (diskette) (joystick) (lightning) (diamond) (flag) ..10..9.."},
      {"plain words, kept. ", "plain words, kept."},
  };
  for (const auto& c : cases) EXPECT_EQ(ScrollLineInWords(c.line), c.words) << c.line;
}

TEST(ScrollWords, EveryLineInTheOrderTheShowScrollsThem) {
  const auto lines = ScrollTextInWords();
  ASSERT_EQ(lines.size(), intro::ScrollText.size());
  EXPECT_EQ(lines.front(), ScrollLineInWords(intro::ScrollText.front().View()));
  EXPECT_EQ(lines.back(), ScrollLineInWords(intro::ScrollText.back().View()));
  // A letter left over would be a pictogram that was not replaced; this holds only while the
  // message itself uses none of these capitals as plain letters.
  for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("OABCDEFGHIJ"), std::string::npos) << line;
}

// Each pictogram's name is the one art/font.txt gives its glyph.
TEST(ScrollWords, PictogramNamesAreThoseOfTheFontArt) {
  std::ifstream art(INTRO_SOURCE_DIR "/art/font.txt");
  ASSERT_TRUE(art) << "art/font.txt";
  // Number, one character and a name of one word; glyph lines without a name do not match and are
  // passed over.
  const std::regex header(R"(^glyph (\d+) (\S) (\S+)$)");
  int named = 0;
  std::string text;
  std::smatch m;
  while (std::getline(art, text)) {
    if (!std::regex_match(text, m, header)) continue;
    const char c = m[2].str()[0];
    // The file's glyph number is the index as it stands, with no one taken off.
    EXPECT_EQ(intro::Charset[std::stoi(m[1].str())], c) << text;
    EXPECT_EQ(PictogramName(c), m[3].str()) << text;
    ++named;
  }
  // Without this count, a header pattern that matched nothing would let the test pass.
  EXPECT_EQ(named, 11) << "the smiley and the ten signs";
  EXPECT_EQ(PictogramName('a'), "");
}

}  // namespace
}  // namespace web
