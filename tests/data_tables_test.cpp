// Properties of the scroller's text, its charset and the closing screen's contact block.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <set>
#include <string_view>

#include "data/charset.h"
#include "data/scroll_text.h"
#include "program/contact_block.h"

namespace intro {
namespace {

constexpr std::array<std::size_t, 20> kLineLengths = {69, 61, 72, 71, 51, 70, 22, 68, 10, 67,
                                                      68, 67, 70, 64, 68, 70, 53, 64, 50, 48};

// Block characters of code page 437. Held as char, they compare equal to the bytes of the banner
// whether char is signed or not.
constexpr char kLowerHalf = '\xDC';
constexpr char kFull = '\xDB';
constexpr char kUpperHalf = '\xDF';

bool IsBannerByte(char c) { return c == ' ' || c == kLowerHalf || c == kFull || c == kUpperHalf; }

TEST(CharsetTest, HoldsOneDistinctCharacterPerGlyph) {
  EXPECT_EQ(Charset.Length(), kGlyphCount);
  const std::string_view chars = Charset.View();
  const std::set<char> distinct(chars.begin(), chars.end());
  // The set drops repeats, so it reaches the glyph count only if no character occurs twice.
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kGlyphCount));
  EXPECT_EQ(distinct.count(' '), 0u);
}

TEST(ScrollTextTest, EveryLineHasItsLength) {
  for (std::size_t i = 0; i < ScrollText.size(); ++i) {
    EXPECT_EQ(ScrollText[i].Length(), kLineLengths[i]) << "line " << i + 1;
    EXPECT_EQ(ScrollText[i].View().size(), kLineLengths[i]) << "line " << i + 1;
  }
}

TEST(ScrollTextTest, HoldsAllInAll1183Characters) {
  std::size_t total = 0;
  for (const ShortString& line : ScrollText) total += line.Length();
  EXPECT_EQ(total, 1183u);
}

TEST(ScrollTextTest, UsesOnlySpacesAndCharsetCharacters) {
  const std::string_view charset = Charset.View();
  for (std::size_t i = 0; i < ScrollText.size(); ++i) {
    // A ShortString is indexed from 1 here, so k runs up to and including Length().
    for (std::size_t k = 1; k <= ScrollText[i].Length(); ++k) {
      const char c = ScrollText[i][k];
      EXPECT_TRUE(c == ' ' || charset.find(c) != std::string_view::npos)
          << "line " << i + 1 << ", column " << k << ": '" << c << "'";
    }
  }
}

TEST(ScrollTextTest, NoLineJoinGivesTwoSpaces) {
  // The text runs on from line to line and from line 20 back to line 1.
  for (std::size_t i = 0; i < ScrollText.size(); ++i) {
    const std::string_view line = ScrollText[i].View();
    const std::string_view next = ScrollText[(i + 1) % ScrollText.size()].View();
    EXPECT_FALSE(line.back() == ' ' && next.front() == ' ') << "after line " << i + 1;
  }
}

TEST(ScrollTextTest, FirstLineOpensWithPictogramAndFiveSpaces) {
  const std::string_view line = ScrollText[0].View();
  EXPECT_TRUE(line.starts_with("O     "));
  // Index 6 is the seventh character; it must not be a space, or the gap after the pictogram would
  // be longer than five.
  EXPECT_NE(line[6], ' ');
}

TEST(ScrollTextTest, LineEighteenClosesWithPictogramAndSixSpaces) {
  EXPECT_TRUE(ScrollText[17].View().ends_with("O      "));
}

TEST(ScrollTextTest, LastTwoLinesRestartTheScroller) {
  EXPECT_EQ(ScrollText[18].View(), "okay, now it is time to restart this scroller. ***");
  EXPECT_EQ(ScrollText[19].View(), "ABCDEFGHIJ..10..9..8..7..6..5..4..3..2..1..     ");
}

TEST(ContactBlockTest, FiveLinesOf54Bytes) {
  ASSERT_EQ(ContactBlock.size(), 5u);
  for (std::size_t i = 0; i < ContactBlock.size(); ++i) {
    EXPECT_EQ(ContactBlock[i].size(), 54u) << "line " << i + 1;
  }
}

TEST(ContactBlockTest, BannerStandsInColumns2To24) {
  for (std::size_t i = 0; i < ContactBlock.size(); ++i) {
    const std::string_view line = ContactBlock[i];
    // The fixed indexes and the substr below rely on this length, so a wrong one ends the test
    // here.
    ASSERT_EQ(line.size(), 54u);
    EXPECT_EQ(line[0], ' ') << "line " << i + 1;
    // Offset 1 and 23 bytes give columns 2 to 24, counted from 1.
    const std::string_view row = line.substr(1, 23);
    bool drawn = false;
    for (const char c : row) {
      EXPECT_TRUE(IsBannerByte(c)) << "line " << i + 1;
      drawn = drawn || c != ' ';
    }
    EXPECT_TRUE(drawn) << "banner row " << i + 1 << " is blank";
  }
}

TEST(ContactBlockTest, HeadingStartsAtColumn30AndAddressAtColumn32) {
  for (std::size_t i = 0; i < ContactBlock.size(); ++i) {
    const std::string_view line = ContactBlock[i];
    ASSERT_EQ(line.size(), 54u);
    const std::size_t text_column = i == 0 ? 30 : 32;  // 1-based
    // The gap between banner and text must be blank: columns 25-29 on the first line, 25-31 on the
    // other four.
    for (std::size_t column = 25; column < text_column; ++column) {
      EXPECT_EQ(line[column - 1], ' ') << "line " << i + 1 << ", column " << column;
    }
    EXPECT_NE(line[text_column - 1], ' ') << "line " << i + 1;
  }
}

TEST(ContactBlockTest, TextIsPrintableAsciiBesidesTheBlocks) {
  for (std::size_t i = 0; i < ContactBlock.size(); ++i) {
    const std::string_view line = ContactBlock[i];
    for (std::size_t k = 0; k < line.size(); ++k) {
      const char c = line[k];
      // A block byte fails this on either kind of char: signed, it is negative and below the
      // space; unsigned, it is above the tilde.
      const bool printable = c >= ' ' && c <= '~';
      EXPECT_TRUE(printable || IsBannerByte(c)) << "line " << i + 1 << ", column " << k + 1;
      // Index 24 is column 25, just past the banner. From there on block bytes are refused too.
      if (k >= 24) {
        EXPECT_TRUE(printable) << "line " << i + 1 << ", column " << k + 1;
      }
    }
  }
}

}  // namespace
}  // namespace intro
