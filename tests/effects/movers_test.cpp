/*
 * Checks how the stars and the dot logo are set up and moved, by looking at their tables in
 * State(), the pixels on the screen and the random seed. A test sets the seed or places entries by
 * hand, runs a set-up or move routine, then compares the outcome with values worked out here.
 * Where random draws matter, the expected ones are made first from the same seed, which is put
 * back before the routine runs, so the order of draws is part of what is tested. Both tables are
 * used from entry 1.
 */
#include "effects/current_point.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/dot_map.h"
#include "runtime/random.h"
#include "effects/dot_logo.h"
#include "effects/stars_and_dots.h"
#include "effects/starfield.h"
#include "support/machine_fixture.h"

namespace {

using intro::Star;
using intro::State;

constexpr int kStars = 15;
constexpr int kDots = 48;

class MoversTest : public testing_support::MachineTest {
 protected:
  // The seed is set after the base set-up, so that it is the one a test starts from. Tests that
  // loop over cases call this again to begin each case from the same start.
  void SetUp() override {
    MachineTest::SetUp();
    State().randSeed = 0x1234ABCD;
  }

  // Every star slow, in rows 20-34 at x 300, out of the way of the stars a test sets up.
  static void ParkStars() {
    // Colour 252 moves one column a call, so one move takes these stars to x 299. None re-enters,
    // and the draws of that call are left to the star under test.
    for (int n = 1; n <= kStars; ++n) State().StarTable[n] = Star{300, static_cast<std::int16_t>(19 + n), 252};
  }

  // The draws a re-entry makes, from the current seed, without moving it.
  struct Reentry {
    std::int16_t y;
    std::int16_t colour;
  };
  // Draws the row first and the colour second, the order a re-entry must use, then puts the seed
  // back so that the routine under test makes the same two draws.
  static Reentry NextReentry() {
    const std::uint32_t kept = State().randSeed;
    Reentry r{};
    r.y = static_cast<std::int16_t>(intro::Random(35));
    r.colour = static_cast<std::int16_t>(252 + intro::Random(3));
    State().randSeed = kept;
    return r;
  }
};

// The dots' layout positions, as the map marks them, row by row.
std::vector<Star> LayoutFromMap() {
  std::vector<Star> dots;
  for (int r = 1; r <= static_cast<int>(intro::DotMap.size()); ++r) {
    for (int c = 1; c <= intro::DotMap[r - 1].Length(); ++c) {
      // Columns and rows count from 1. Column 1 of row 1 gives (3, 106), and column 15 of row 5
      // gives (45, 122), the two opposite corners of the logo.
      if (intro::DotMap[r - 1][c] == 'x')
        dots.push_back(Star{static_cast<std::int16_t>(3 * c), static_cast<std::int16_t>(4 * r + 102), 251});
    }
  }
  return dots;
}

TEST_F(MoversTest, InitSetsTheFourObjectColoursFirstAndNothingElseOnThePorts) {
  intro::InitStarsAndDots();
  // Port 3C8h takes the palette index and 3C9h then takes red, green and blue, each 0 to 3Fh. FEh
  // down to FCh are the three star colours, from bright to dark red, and FBh is the violet of the
  // dots. ElementsAre wants the whole trace, so one more port write or another order fails.
  EXPECT_THAT(trace(), testing::ElementsAre("out 3C8 FE", "out 3C9 3F", "out 3C9 00", "out 3C9 00",  //
                                            "out 3C8 FD", "out 3C9 2B", "out 3C9 00", "out 3C9 00",  //
                                            "out 3C8 FC", "out 3C9 17", "out 3C9 00", "out 3C9 00",  //
                                            "out 3C8 FB", "out 3C9 1F", "out 3C9 00", "out 3C9 3F"));
}

TEST_F(MoversTest, EachStarDrawsColourThenXThenRowAndIsPlotted) {
  for (const std::uint32_t seed : {0u, 1u, 0x1234ABCDu, 0xFFFFFFFFu}) {
    State().randSeed = seed;
    std::array<Star, kStars + 1> expected{};
    // Rehearses the set-up's draws in its order: colour, x, row. Another order would hand the same
    // random values to different fields.
    for (int n = 1; n <= kStars; ++n) {
      expected[n].colour = static_cast<std::int16_t>(252 + intro::Random(3));
      expected[n].x = static_cast<std::int16_t>(intro::Random(320));
      expected[n].y = static_cast<std::int16_t>(intro::Random(35));
    }
    const std::uint32_t seedAfter = State().randSeed;
    // Without this the set-up would go on from where the rehearsal ended and match nothing.
    State().randSeed = seed;

    intro::InitStarsAndDots();

    for (int n = 1; n <= kStars; ++n) {
      EXPECT_EQ(State().StarTable[n].colour, expected[n].colour) << "seed " << seed << ", star " << n;
      EXPECT_EQ(State().StarTable[n].x, expected[n].x) << "seed " << seed << ", star " << n;
      EXPECT_EQ(State().StarTable[n].y, expected[n].y) << "seed " << seed << ", star " << n;
    }
    // Where two stars share a pixel, the later one shows.
    for (int n = 1; n <= kStars; ++n) {
      int shown = n;
      // Going upwards through the later stars leaves the highest-numbered one on the same pixel,
      // which was plotted last.
      for (int m = n + 1; m <= kStars; ++m) {
        if (expected[m].x == expected[n].x && expected[m].y == expected[n].y) shown = m;
      }
      EXPECT_EQ(Pixel(expected[n].x, expected[n].y), expected[shown].colour) << "seed " << seed << ", star " << n;
    }
    // Three draws for each of 15 stars. An extra draw for a dot would leave another seed.
    EXPECT_EQ(State().randSeed, seedAfter) << "45 draws in all, none for the dots";
  }
}

TEST_F(MoversTest, DotsAreLaidOutFromTheMapRowByRow) {
  intro::LayOutDots();

  // The layout vector counts from 0 and DotTable from 1, hence n - 1 in the comparisons.
  const std::vector<Star> layout = LayoutFromMap();
  ASSERT_EQ(layout.size(), 48u);
  for (int n = 1; n <= kDots; ++n) {
    EXPECT_EQ(State().DotTable[n].x, layout[n - 1].x) << "dot " << n;
    EXPECT_EQ(State().DotTable[n].y, layout[n - 1].y) << "dot " << n;
    EXPECT_EQ(State().DotTable[n].colour, 251) << "dot " << n;
  }
  // The corners of the logo, fixed by hand: 11 dots in the first row, 11 in the last.
  EXPECT_EQ(State().DotTable[1].x, 3);
  EXPECT_EQ(State().DotTable[1].y, 106);
  EXPECT_EQ(State().DotTable[11].x, 45);
  EXPECT_EQ(State().DotTable[11].y, 106);
  EXPECT_EQ(State().DotTable[12].x, 3);
  EXPECT_EQ(State().DotTable[12].y, 110);
  EXPECT_EQ(State().DotTable[38].x, 3);
  EXPECT_EQ(State().DotTable[38].y, 122);
  EXPECT_EQ(State().DotTable[48].x, 45);
  EXPECT_EQ(State().DotTable[48].y, 122);

  // On screen: the 48 dots in violet within x 3-45, rows 106-122, and nothing else.
  int violet = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (Pixel(x, y) == 0) continue;
      EXPECT_EQ(Pixel(x, y), 251) << x << "," << y;
      EXPECT_TRUE(x >= 3 && x <= 45 && y >= 106 && y <= 122) << x << "," << y;
      ++violet;
    }
  }
  // A full count also shows that no two dots share a pixel.
  EXPECT_EQ(violet, kDots);
}

TEST_F(MoversTest, NoStarIsDrawnLeftOfXThreeOnceItHasMoved) {
  for (const std::uint32_t seed : {7u, 99u, 0xDEADBEEFu}) {
    SetUp();
    State().randSeed = seed;
    intro::ScatterStars();
    // The slowest star needs 317 calls from x 319 to its re-entry, so 400 calls take each star
    // through at least one.
    for (int call = 1; call <= 400; ++call) {
      intro::MoveStars();
      for (int n = 1; n <= kStars; ++n) {
        ASSERT_GE(State().StarTable[n].x, 3) << "seed " << seed << ", call " << call << ", star " << n;
        ASSERT_LE(State().StarTable[n].x, 319);
        ASSERT_GE(State().StarTable[n].y, 0);
        ASSERT_LE(State().StarTable[n].y, 34);
      }
      for (int y = 0; y < 35; ++y) {
        // Scattering may put a star in columns 0-2, but its first move erases it there, so these
        // columns are black after each call.
        for (int x = 0; x < 3; ++x) ASSERT_EQ(Pixel(x, y), 0) << "seed " << seed << ", call " << call;
      }
    }
  }
}

TEST_F(MoversTest, AStarThatWouldEndLeftOfXThreeReentersAtX319WithANewRowThenANewColour) {
  struct Case {
    std::int16_t colour;
    std::int16_t x;
    bool reenters;
  };
  // A star re-enters when x less its speed is below 3, the speed being its colour less 251. Colour
  // 253 at x 4 would reach 2 and re-enters; at x 5 it reaches 3 and stays. The last two or so
  // cases of each colour stand on either side of that limit.
  const Case cases[] = {
      {252, 0, true},  {252, 1, true}, {252, 2, true},  {253, 0, true}, {253, 1, true},
      {253, 2, true},  {254, 0, true}, {254, 1, true},  {254, 2, true}, {252, 3, true},
      {252, 4, false}, {253, 4, true}, {253, 5, false}, {254, 5, true}, {254, 6, false},
  };
  for (const Case& c : cases) {
    const std::string label = "colour " + std::to_string(c.colour) + " at x " + std::to_string(c.x);
    SetUp();
    ParkStars();
    State().StarTable[1] = Star{c.x, 7, c.colour};
    const Reentry next = NextReentry();
    const std::uint32_t seed = State().randSeed;
    // The same two draws in the wrong order. If they gave the same star, the test could not notice
    // swapped draws, so the assertion below demands a seed for which they differ.
    const auto colourFirst = static_cast<std::int16_t>(252 + intro::Random(3));
    const auto rowSecond = static_cast<std::int16_t>(intro::Random(35));
    State().randSeed = seed;
    ASSERT_FALSE(colourFirst == next.colour && rowSecond == next.y) << "the seed tells the two orders apart";

    intro::MoveStars();

    const int speed = c.colour - 251;
    if (c.reenters) {
      EXPECT_EQ(State().StarTable[1].x, 319) << label;
      EXPECT_EQ(State().StarTable[1].y, next.y) << label;
      EXPECT_EQ(State().StarTable[1].colour, next.colour) << label;
      EXPECT_EQ(Pixel(319, next.y), next.colour) << label;
    } else {
      EXPECT_EQ(State().StarTable[1].x, c.x - speed) << label;
      // The cases that do not re-enter are chosen to end exactly on the leftmost column allowed.
      EXPECT_EQ(State().StarTable[1].x, 3) << label;
      EXPECT_EQ(State().StarTable[1].y, 7) << label;
      EXPECT_EQ(State().StarTable[1].colour, c.colour) << label;
      EXPECT_EQ(Pixel(3, 7), c.colour) << label;
    }
  }
}

TEST_F(MoversTest, AStarKeepsItsRowAndSpeedUntilItReenters) {
  struct Case {
    std::int16_t colour;
    int speed;
    int callsToReenter;  // from x 319
  };
  // The counts follow from 319 less speed times calls falling below 3. At speed 3, 105 calls reach
  // x 4, and call 106 would reach 1.
  for (const Case& c : {Case{252, 1, 317}, Case{253, 2, 159}, Case{254, 3, 106}}) {
    SetUp();
    // One row per star keeps them from erasing each other.
    for (int n = 1; n <= kStars; ++n) State().StarTable[n] = Star{319, static_cast<std::int16_t>(n), c.colour};
    const std::uint32_t seed = State().randSeed;

    for (int call = 1; call < c.callsToReenter; ++call) {
      intro::MoveStars();
      for (int n = 1; n <= kStars; ++n) {
        ASSERT_EQ(State().StarTable[n].x, 319 - c.speed * call) << "colour " << c.colour << ", call " << call;
        ASSERT_EQ(State().StarTable[n].y, n);
        ASSERT_EQ(State().StarTable[n].colour, c.colour);
      }
    }
    EXPECT_EQ(State().randSeed, seed) << "nothing is drawn before a re-entry";
    // All 15 stars re-enter in the next call. Star 1 is moved first and takes the first two draws,
    // so it is the one compared with this forecast.
    const Reentry next = NextReentry();
    intro::MoveStars();
    EXPECT_EQ(State().StarTable[1].x, 319) << "colour " << c.colour;
    EXPECT_EQ(State().StarTable[1].y, next.y) << "colour " << c.colour;
    EXPECT_EQ(State().StarTable[1].colour, next.colour) << "colour " << c.colour;
  }
}

TEST_F(MoversTest, AMovingStarLeavesBlackWhateverLayBeneathIt) {
  ParkStars();
  State().StarTable[1] = Star{100, 5, 253};
  SetPixel(100, 5, 77);  // a picture pixel where the star stands

  intro::MoveStars();

  // The move writes black to the old place and does not bring back the 77 that lay there.
  EXPECT_EQ(Pixel(100, 5), 0);
  EXPECT_EQ(Pixel(98, 5), 253);
}

TEST_F(MoversTest, AStarLandingOnALaterStarIsErasedByThatStarsMove) {
  ParkStars();
  State().StarTable[1] = Star{100, 5, 253};  // lands on (98, 5)
  State().StarTable[2] = Star{98, 5, 252};   // erases (98, 5), then stands at (97, 5)
  SetPixel(100, 5, 253);
  SetPixel(98, 5, 252);

  // Each star is erased, moved and plotted before the next one's turn. Erasing all stars first and
  // plotting them afterwards would leave star 1 visible and change the picture.
  intro::MoveStars();

  EXPECT_EQ(State().StarTable[1].x, 98);
  EXPECT_EQ(Pixel(98, 5), 0) << "star 1 is not on screen until the next pass";
  EXPECT_EQ(Pixel(97, 5), 252);
  EXPECT_EQ(Pixel(100, 5), 0);
}

TEST_F(MoversTest, ADotAtXOneWrapsToX319) {
  struct Case {
    std::int16_t x;
    std::int16_t next;
  };
  for (const Case& c : {Case{1, 319}, Case{2, 1}, Case{319, 318}, Case{3, 2}}) {
    SetUp();
    intro::LayOutDots();
    const std::int16_t y = State().DotTable[1].y;
    // Moves dot 1 by hand on screen and in the table alike, so that no stray pixel stays at its
    // layout place.
    SetPixel(State().DotTable[1].x, y, 0);
    State().DotTable[1].x = c.x;
    SetPixel(c.x, y, 251);

    intro::MoveDots();

    EXPECT_EQ(State().DotTable[1].x, c.next) << "from x " << c.x;
    EXPECT_EQ(Pixel(c.next, y), 251) << "from x " << c.x;
    EXPECT_EQ(Pixel(c.x, y), 0) << "from x " << c.x;
    // Column 0 is not part of the dots' round: from x 1 the next place is 319.
    EXPECT_EQ(Pixel(0, y), 0) << "from x " << c.x;
  }
}

TEST_F(MoversTest, TheDotLogoKeepsItsShapeAcrossTheEdgeAndComesHomeAfter319Moves) {
  intro::LayOutDots();
  const std::vector<Star> layout = LayoutFromMap();

  // The round has 319 columns, so that many single steps bring each dot back to its start.
  for (int call = 1; call <= 319; ++call) {
    intro::MoveDots();
    for (int n = 1; n <= kDots; ++n) {
      const Star& dot = State().DotTable[n];
      ASSERT_GE(dot.x, 1) << "call " << call << ", dot " << n;
      ASSERT_LE(dot.x, 319) << "call " << call << ", dot " << n;
      ASSERT_EQ(dot.y, layout[n - 1].y);
      ASSERT_EQ(dot.colour, 251);
      // Offsets from dot 1 are those of the layout, counted round the 319 columns 1-319.
      const int offset = ((dot.x - State().DotTable[1].x) - (layout[n - 1].x - layout[0].x)) % 319;
      // After 3 moves dot 1 is at 319 and dot 11 at 42. Their difference of -277, less the 42 of
      // the layout, is -319, which leaves remainder 0.
      ASSERT_EQ(offset, 0) << "call " << call << ", dot " << n;
    }
    int violet = 0;
    for (int y = 106; y <= 122; ++y) {
      for (int x = 0; x < 320; ++x) violet += Pixel(x, y) == 251 ? 1 : 0;
    }
    // Together with the check of each dot's own pixel below, this count shows that no trail is
    // left behind. Dots in a row stand at least 3 columns apart, so a step of one does not land on
    // a neighbour.
    ASSERT_EQ(violet, kDots) << "call " << call;
    for (int n = 1; n <= kDots; ++n)
      ASSERT_EQ(Pixel(State().DotTable[n].x, State().DotTable[n].y), 251) << "call " << call;
  }
  for (int n = 1; n <= kDots; ++n) {
    EXPECT_EQ(State().DotTable[n].x, layout[n - 1].x) << "dot " << n;
    EXPECT_EQ(State().DotTable[n].y, layout[n - 1].y) << "dot " << n;
  }
}

TEST_F(MoversTest, AMovingDotLeavesBlackWhateverLayBeneathIt) {
  intro::LayOutDots();
  SetPixel(State().DotTable[5].x, State().DotTable[5].y, 77);
  // Kept before the move, which changes x in the table; the row stays the same and can be read
  // afterwards.
  const std::int16_t x = State().DotTable[5].x;

  intro::MoveDots();

  EXPECT_EQ(Pixel(x, State().DotTable[5].y), 0);
}

}  // namespace
