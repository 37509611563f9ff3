/*
 * Checks the text scroller on a simulated screen: the font capture, the strip's shift, the
 * clearing of the column that wraps round, and the walk through the text. The strip moves as one
 * run of bytes, so x 0 of a row comes back at x 319 of the row above; much of what is tested is
 * that such pixels are cleared or drawn over in time. Each frame clears, shifts, fetches a
 * character when the last one is done, draws one glyph column and then counts glyphColumn up, and
 * that order matters. The tests share the scroller state and the font store in State, and set what
 * they need before they start.
 */
#include "effects/scroller.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "data/scroll_text.h"
#include "runtime/vga_routines.h"
#include "support/machine_fixture.h"

namespace {

using intro::ScrollerState;
using intro::State;

constexpr int kTopRow = 128;
constexpr int kBottomRow = 134;
// Only x 0 of this row takes part in the scroll: the shift brings it to x 319 of row 134.
constexpr int kGuardRow = 135;
constexpr int kEntryX = 319;
constexpr int kTotalCharacters = 1183;

using Column = std::array<std::uint8_t, 7>;  // rows 128-134

class ScrollerTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // The set-up the show makes before its first frame.
    intro::PutPixel(0, kGuardRow, 0);
    // A glyphColumn of 9 is past the gap column, so the first AdvanceGlyph fetches at once, and
    // textPos 0 makes it take position 1.
    State().scroller = ScrollerState{.textLine = 1, .textPos = 0, .glyphIndex = 0, .glyphColumn = 9};
  }

  // Non-zero glyph pixels, different for every glyph, column and row, and all below 200.
  static void FillFontStore() {
    for (int g = 1; g <= 53; ++g) {
      for (int c = 1; c <= 5; ++c) {
        for (int r = 1; r <= 7; ++r)
          State().FontStore[g][c][r] = static_cast<std::uint8_t>((g * 35 + c * 7 + r) % 199 + 1);
      }
    }
  }

  // Non-zero junk of 200 and above in every strip pixel, so that whatever is not cleared shows.
  void FillStripWithJunk() {
    for (int y = kTopRow; y <= kBottomRow; ++y) {
      // The values run from 200 to 255, so junk can be taken neither for black nor for a pixel of
      // the test font.
      for (int x = 0; x < 320; ++x) SetPixel(x, y, static_cast<std::uint8_t>(200 + (x * 7 + y) % 56));
    }
  }

  // One frame of the scroller in the frame loop's order, with the retrace wait left out;
  // `atWait` runs where the wait would be.
  void RunScrollerFrame(const std::function<void()>& atWait = {}) {
    // Must come before the shift: what stands at x 0 now is at x 319 one row higher after it.
    intro::ClearEntryColumn();
    intro::ShiftStrip();
    if (atWait) atWait();
    intro::AdvanceGlyph();
    intro::DrawGlyphColumn();
    // Counted last, so the next frame's ClearEntryColumn already sees the column that frame will
    // draw, or 7 when a new character is due.
    ++State().scroller.glyphColumn;
  }

  Column ColumnAt(int x) const {
    Column col{};
    for (int r = 0; r < 7; ++r) col[r] = Pixel(x, kTopRow + r);
    return col;
  }
  static Column GlyphColumn(int glyph, int column) {
    Column col{};
    // The font store counts rows from 1, a Column from 0.
    for (int r = 0; r < 7; ++r) col[r] = State().FontStore[glyph][column][r + 1];
    return col;
  }
  static constexpr Column kBlack{};
};

// The line (from 1) and position (from 1) of the first occurrence of `ch` in the text.
std::pair<int, int> FirstInText(char ch) {
  for (int line = 1; line <= static_cast<int>(intro::ScrollText.size()); ++line) {
    const auto pos = intro::ScrollText[line - 1].View().find(ch);
    if (pos != std::string_view::npos) return {line, static_cast<int>(pos) + 1};
  }
  // This failure does not stop the test, so a valid place is still returned and the caller can go
  // on.
  ADD_FAILURE() << "'" << ch << "' is not in the text";
  return {1, 1};
}

TEST_F(ScrollerTest, CaptureFontTakesEachGlyphFromItsCellLeavingOutTheGapColumn) {
  // Gap columns, and the rows above and below the strip, hold 255; every other strip pixel its
  // own value below 255.
  for (int y = kTopRow - 1; y <= kGuardRow; ++y) {
    for (int x = 0; x < 320; ++x) {
      // Each glyph cell is 6 pixels wide with the gap at its left: glyph 1 has x 1 to 5, and glyph
      // 53 ends at x 317.
      const bool outside = y < kTopRow || y > kBottomRow || x % 6 == 0;
      SetPixel(x, y, outside ? 255 : static_cast<std::uint8_t>((x * 7 + y * 101) % 255));
    }
  }
  // A known filler, so that a write to one of the unused zero indexes shows.
  for (auto& glyph : State().FontStore) {
    for (auto& column : glyph) column.fill(0xAA);
  }

  intro::CaptureFont();

  for (int g = 1; g <= 53; ++g) {
    for (int c = 1; c <= 5; ++c) {
      for (int r = 1; r <= 7; ++r) {
        const int x = 6 * (g - 1) + c;
        ASSERT_EQ(State().FontStore[g][c][r], Pixel(x, 127 + r)) << "glyph " << g << " column " << c << " row " << r;
      }
      EXPECT_EQ(State().FontStore[g][c][0], 0xAA) << "row index 0 is not used";
    }
    for (int r = 0; r <= 7; ++r) EXPECT_EQ(State().FontStore[g][0][r], 0xAA) << "column index 0 is not used";
  }
  EXPECT_EQ(State().FontStore[0][1][1], 0xAA) << "glyph index 0 is not used";
}

TEST_F(ScrollerTest, ShiftStripMovesEveryStripPixelOneLeftAndWrapsColumnZeroIntoTheRowAbove) {
  auto value = [](int x, int y) { return static_cast<std::uint8_t>((x * 3 + y * 17) % 250 + 1); };
  for (int y = kTopRow - 1; y <= kGuardRow + 1; ++y) {
    for (int x = 0; x < 320; ++x) SetPixel(x, y, value(x, y));
  }

  intro::ShiftStrip();

  for (int y = kTopRow; y <= kBottomRow; ++y) {
    for (int x = 0; x < 319; ++x) ASSERT_EQ(Pixel(x, y), value(x + 1, y)) << x << "," << y;
    // For example, x 319 of row 128 takes value(0, 129), which is 2193 % 250 + 1 = 194. Row 134
    // takes its pixel from the guard row.
    EXPECT_EQ(Pixel(kEntryX, y), value(0, y + 1)) << "row " << y << " takes x 0 of the row below";
  }
  // The row above stays whole too: x 0 of row 128 drops out and does not wrap into row 127.
  for (int x = 0; x < 320; ++x) {
    EXPECT_EQ(Pixel(x, kTopRow - 1), value(x, kTopRow - 1)) << "row above the strip, x " << x;
    EXPECT_EQ(Pixel(x, kGuardRow), value(x, kGuardRow)) << "guard row, x " << x;
    EXPECT_EQ(Pixel(x, kGuardRow + 1), value(x, kGuardRow + 1)) << "x " << x;
  }
}

TEST_F(ScrollerTest, ClearEntryColumnClearsXZeroOfTheStripRowsForTheGapAndForBlanks) {
  struct Case {
    std::uint8_t glyphColumn;
    std::uint8_t glyphIndex;
    bool clears;
  };
  // Clearing starts at column 5, not at the gap in column 6, and a blank (glyph 0) clears at every
  // column tried. In columns 1 to 4 of a glyph, x 0 is left as it is.
  const Case cases[] = {{1, 5, false}, {4, 5, false}, {5, 5, true}, {6, 5, true}, {7, 5, true},
                        {9, 5, true},  {1, 0, true},  {3, 0, true}, {6, 0, true}};
  for (const Case& c : cases) {
    for (int y = kTopRow - 1; y <= kGuardRow; ++y) {
      SetPixel(0, y, 9);
      // x 1 is filled as well, to show that the clearing is one pixel wide.
      SetPixel(1, y, 9);
    }
    State().scroller.glyphColumn = c.glyphColumn;
    State().scroller.glyphIndex = c.glyphIndex;

    intro::ClearEntryColumn();

    const std::string label = "column " + std::to_string(c.glyphColumn) + ", glyph " + std::to_string(c.glyphIndex);
    for (int y = kTopRow; y <= kBottomRow; ++y) EXPECT_EQ(Pixel(0, y), c.clears ? 0 : 9) << label << ", row " << y;
    EXPECT_EQ(Pixel(0, kTopRow - 1), 9) << label;
    EXPECT_EQ(Pixel(0, kGuardRow), 9) << label;
    for (int y = kTopRow; y <= kBottomRow; ++y) EXPECT_EQ(Pixel(1, y), 9) << label;
  }
}

TEST_F(ScrollerTest, EachCharacterTakesSixFramesInItsCadence) {
  FillFontStore();
  // No junk from the right end reaches x 0 within these 24 frames by drawing, so x 0 holds junk
  // before each of them and a frame that fails to clear it is seen.
  FillStripWithJunk();
  // Line 2 from position 7: "s", ".", " ", "s" - glyph after glyph, glyph before and after a blank.
  State().scroller = ScrollerState{.textLine = 2, .textPos = 6, .glyphIndex = 0, .glyphColumn = 7};
  struct Character {
    int glyph;  // 0 for a blank
  };
  const Character characters[] = {{19}, {38}, {0}, {19}};

  int n = 0;
  for (const Character& ch : characters) {
    ++n;
    for (int k = 1; k <= 6; ++k) {
      const std::string label = "frame " + std::to_string(k) + " of character " + std::to_string(n);
      Column cameFromBelow{};
      // Taken before the frame runs, since clearing and shifting both change x 0. Row 128 will
      // receive what row 129 holds now, and so on down.
      for (int r = 0; r < 6; ++r) cameFromBelow[r] = Pixel(0, kTopRow + r + 1);
      cameFromBelow[6] = 0;  // the guard pixel

      Column whileWaiting{};
      RunScrollerFrame([&] { whileWaiting = ColumnAt(kEntryX); });

      // In frames 2 to 4 of a glyph, glyphColumn is 2 to 4 and nothing is cleared, so wrapped
      // pixels stand at x 319 until the glyph column is drawn over them. Frame 1 still begins with
      // 7 from the previous character, and frames 5 and 6 begin with 5 and 6, so all three clear.
      const bool throughFromBelow = ch.glyph != 0 && k >= 2 && k <= 4;
      EXPECT_EQ(whileWaiting, throughFromBelow ? cameFromBelow : kBlack) << label << ", while the frame waits";
      // Columns 1 to 5 come from the font; frame 6 is the gap and ends black.
      const Column expected = (ch.glyph != 0 && k <= 5) ? GlyphColumn(ch.glyph, k) : kBlack;
      EXPECT_EQ(ColumnAt(kEntryX), expected) << label << ", at the end of the frame";
      EXPECT_EQ(State().scroller.glyphIndex, ch.glyph) << label;
    }
  }
}

// From the starting state the fetch sets glyphColumn to 1, column 1 is drawn, and the count at the
// end of the frame leaves 2.
TEST_F(ScrollerTest, FirstFrameDrawsColumnOneOfTheFirstCharacterOfLineOne) {
  FillFontStore();

  RunScrollerFrame();

  EXPECT_EQ(State().scroller.textLine, 1);
  EXPECT_EQ(State().scroller.textPos, 1);
  EXPECT_EQ(State().scroller.glyphIndex, 41) << "line 1 starts with the pictogram O";
  EXPECT_EQ(State().scroller.glyphColumn, 2);
  EXPECT_EQ(ColumnAt(kEntryX), GlyphColumn(41, 1));
}

TEST_F(ScrollerTest, AdvanceGlyphFindsEachCharacterByItsPlaceInTheCharset) {
  const std::pair<char, int> cases[] = {{'o', 15}, {'O', 41}, {'A', 44}, {'J', 53}, {'a', 1},
                                        {'0', 36}, {',', 43}, {'z', 26}, {'*', 42}, {' ', 0}};
  for (const auto& [ch, glyph] : cases) {
    const auto [line, pos] = FirstInText(ch);
    // AdvanceGlyph steps forward before it reads, so textPos is set one short of the wanted
    // character. Glyph 7 is none of the expected results, so an index left unchanged fails, for
    // the blank too.
    State().scroller = ScrollerState{.textLine = static_cast<std::uint8_t>(line),
                                     .textPos = static_cast<std::uint8_t>(pos - 1),
                                     .glyphIndex = 7,
                                     .glyphColumn = 7};

    intro::AdvanceGlyph();

    EXPECT_EQ(State().scroller.glyphIndex, glyph) << "'" << ch << "'";
    EXPECT_EQ(State().scroller.textPos, pos) << "'" << ch << "'";
    EXPECT_EQ(State().scroller.glyphColumn, 1) << "'" << ch << "'";
  }
}

TEST_F(ScrollerTest, AdvanceGlyphFetchesOnlyAfterTheGapColumn) {
  // 6 is the gap column itself, which must still pass before a fetch; the other tests fetch from
  // 7.
  for (std::uint8_t column = 1; column <= 6; ++column) {
    State().scroller = ScrollerState{.textLine = 1, .textPos = 1, .glyphIndex = 41, .glyphColumn = column};
    intro::AdvanceGlyph();
    EXPECT_EQ(State().scroller.textPos, 1) << "column " << int{column};
    EXPECT_EQ(State().scroller.glyphColumn, column);
    EXPECT_EQ(State().scroller.glyphIndex, 41);
  }
}

TEST_F(ScrollerTest, EveryLineIsFollowedByTheNextWithNoGapAndLineTwentyByLineOne) {
  for (int line = 1; line <= 20; ++line) {
    // textPos equal to the line's length means its last character is done, so this fetch must go
    // on to position 1 of the next line.
    State().scroller = ScrollerState{.textLine = static_cast<std::uint8_t>(line),
                                     .textPos = intro::ScrollText[line - 1].Length(),
                                     .glyphIndex = 0,
                                     .glyphColumn = 7};

    intro::AdvanceGlyph();

    const int next = line % 20 + 1;
    EXPECT_EQ(State().scroller.textLine, next) << "after line " << line;
    EXPECT_EQ(State().scroller.textPos, 1) << "after line " << line;
    EXPECT_EQ(State().scroller.glyphColumn, 1);
  }
  EXPECT_EQ(State().scroller.glyphIndex, 41) << "line 1 starts with O";
}

TEST_F(ScrollerTest, OnePassOfTheTextTakes7098FramesAndThenStartsAgain) {
  FillFontStore();
  std::array<Column, 12> firstFrames{};
  for (int f = 0; f < 7098; ++f) {
    RunScrollerFrame();
    // Twelve frames are two whole characters, enough to compare the start of both passes.
    if (f < 12) firstFrames[f] = ColumnAt(kEntryX);
  }
  ASSERT_EQ(kTotalCharacters * 6, 7098);
  EXPECT_EQ(State().scroller.textLine, 20);
  EXPECT_EQ(State().scroller.textPos, intro::ScrollText[19].Length());
  // The first pass began at 9 and the second begins at 7; both are past the gap, so both fetch in
  // their first frame.
  EXPECT_EQ(State().scroller.glyphColumn, 7) << "the last character's gap is over";

  for (int f = 0; f < 12; ++f) {
    RunScrollerFrame();
    EXPECT_EQ(ColumnAt(kEntryX), firstFrames[f]) << "frame " << f + 1 << " of the second pass";
    if (f == 0) {
      EXPECT_EQ(State().scroller.textLine, 1);
      EXPECT_EQ(State().scroller.textPos, 1);
      EXPECT_EQ(State().scroller.glyphIndex, 41);
    }
  }
}

TEST_F(ScrollerTest, EntryColumnEndsEveryFrameAsAGlyphColumnOrBlackOnAllSevenRows) {
  FillFontStore();
  FillStripWithJunk();
  // If the shift took in the rest of row 135, this 222 would come to x 0 and from there into row
  // 134 at x 319.
  for (int x = 1; x < 320; ++x) SetPixel(x, kGuardRow, 222);  // only x 0 of row 135 is the guard

  // 2000 frames move the strip by more than six screen widths, so the junk has long left it and
  // drawn glyph columns wrap round in its place.
  for (int frame = 1; frame <= 2000; ++frame) {
    RunScrollerFrame();
    const Column col = ColumnAt(kEntryX);
    bool ok = col == kBlack;
    // A blank allows black only; for a glyph, any of its five columns will do, as the exact
    // cadence has its own test.
    for (int c = 1; c <= 5 && !ok && State().scroller.glyphIndex != 0; ++c)
      ok = col == GlyphColumn(State().scroller.glyphIndex, c);
    ASSERT_TRUE(ok) << "frame " << frame << ": row 128 holds " << int{col[0]} << ", row 134 holds " << int{col[6]};
  }
  EXPECT_EQ(Pixel(0, kGuardRow), 0) << "the guard pixel stays black";
}

}  // namespace

namespace {

// Needs no guard pixel or text position, because LookUpGlyph is called directly and each case sets
// the glyph it starts from.
class ScrollerLookUp : public testing_support::MachineTest {};

TEST_F(ScrollerLookUp, ACharacterOutsideTheSetKeepsThePreviousGlyph) {
  struct Case {
    std::uint8_t before;
    char ch;
    std::uint8_t after;
  };
  // 'K' is outside the set and leaves the index alone, whatever it was, while a space does set it
  // to 0. Case matters: 'o' and 'O' are different glyphs.
  const Case cases[] = {
      {7, 'K', 7},   // repeats the previous character's columns
      {0, 'K', 0},   // after a blank: six more black columns
      {7, ' ', 0},   // a space is a blank
      {7, 'o', 15},  // lower-case o
      {7, 'O', 41},  // the pictogram
      {0, 'A', 44}, {0, 'J', 53},
  };
  for (const Case& c : cases) {
    intro::State().scroller.glyphIndex = c.before;
    intro::LookUpGlyph(c.ch);
    EXPECT_EQ(intro::State().scroller.glyphIndex, c.after) << "'" << c.ch << "' after glyph " << int{c.before};
  }
}

}  // namespace
