/*
 * Checks the two logo movements: WaveLogo, which shifts each row sideways by a step from
 * WaveTable, and RollLogoUp, which lifts the band off the top of the screen. An observer copies
 * the top 32 rows and the phases each time a retrace wait returns, so a test can look at a single
 * frame although each call runs many. Expected rows are built from a copy of the screen taken
 * before the call. The phases live in the shared State(), so SetUp resets them and a test that
 * wants other phases sets them afterwards.
 */
#include "effects/logo_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/wave_table.h"
#include "support/machine_fixture.h"

namespace {

using intro::State;
using intro::WaveTable;

constexpr int kWidth = 320;
constexpr int kBandRows = 32;  // the logo's 31 rows and the row below them
using Band = std::array<std::uint8_t, kBandRows * kWidth>;

// The top of the screen and the phases as they stand when each retrace wait returns.
class BandRecorder : public pc::MachineObserver {
 public:
  // The wait number is not used: entries are stored in order of arrival, so index 0 is the first
  // frame after the recorder was last emptied.
  void RetraceWaitReturned(pc::Machine& machine, std::uint64_t) override {
    Band band{};
    for (int i = 0; i < kBandRows * kWidth; ++i) band[i] = machine.vga().Read(static_cast<std::uint16_t>(i));
    bands.push_back(band);
    phases.push_back(State().PhaseTable);
  }
  std::vector<Band> bands;
  std::vector<std::array<std::int16_t, intro::kLogoRows>> phases;
};

class LogoWaveTest : public testing_support::MachineTest {
 protected:
  // Also called from inside a test to start a new case. The recorder is emptied as well, so that
  // bands[0] belongs to the call that follows.
  void SetUp() override {
    MachineTest::SetUp();
    intro::ResetPhases();
    recorder_ = {};
    machine().SetObserver(&recorder_);
  }
  // The recorder is a member of this fixture, so the machine must not keep a pointer to it after
  // the test.
  void TearDown() override { machine().SetObserver(nullptr); }

  // 1 to 252: never 0 and never 255.
  static std::uint8_t LogoValue(int x, int y) { return static_cast<std::uint8_t>((x + 7 * y) % 251 + 1); }

  // Rows 0-31 with a value of their own in every column.
  void FillLogo() {
    // Neighbouring columns differ by 1 modulo 251, so a shift of even one column shows.
    for (int y = 0; y < kBandRows; ++y) {
      for (int x = 0; x < kWidth; ++x) SetPixel(x, y, LogoValue(x, y));
    }
  }

  Band TopOfScreen() const {
    Band band{};
    for (int i = 0; i < kBandRows * kWidth; ++i) band[i] = Pixel(i % kWidth, i / kWidth);
    return band;
  }

  // Row `r` of `before` with its span x0..x0+n-1 moved by d, as if the span were set aside first.
  static std::array<std::uint8_t, kWidth> MovedRow(const Band& before, int r, int x0, int n, int d) {
    std::array<std::uint8_t, kWidth> row{};
    for (int x = 0; x < kWidth; ++x) row[x] = before[r * kWidth + x];
    // Reads from `before`, not from `row`, because source and target overlap. Columns the span
    // leaves behind keep their old values: with x0 = 10, n = 300 and d = 4, columns 14-313 receive
    // 10-309 and columns 10-13 stay as they were.
    for (int x = x0; x < x0 + n; ++x) row[x + d] = before[r * kWidth + x];
    return row;
  }
  static std::array<std::uint8_t, kWidth> RowOf(const Band& band, int r) {
    std::array<std::uint8_t, kWidth> row{};
    for (int x = 0; x < kWidth; ++x) row[x] = band[r * kWidth + x];
    return row;
  }

  // A phase that the first advance turns into an index holding `w`.
  static std::int16_t PhaseBefore(int w) {
    // WaveLogo advances a phase before using it, so the start value is one place before the wanted
    // index. Index 0 is reached from 35, which wraps.
    for (int p = 0; p < 36; ++p) {
      if (WaveTable[p] == w) return static_cast<std::int16_t>(p == 0 ? 35 : p - 1);
    }
    // Marks the test as failed but lets it go on, so a value still has to be returned.
    ADD_FAILURE() << "no step of " << w;
    return 0;
  }

  BandRecorder recorder_;
};

TEST_F(LogoWaveTest, FirstFrameOfTheFirstPassMovesEachRowByTwiceItsNextStep) {
  FillLogo();
  const Band before = TopOfScreen();

  // Row r starts at phase r and is advanced to r + 1 before the first move. Rows end at 30, so no
  // phase wraps in this frame.
  intro::WaveLogo(10, 300, 2, 1);

  ASSERT_EQ(recorder_.bands.size(), 72u);
  const Band& first = recorder_.bands[0];
  for (int r : {8, 9, 26, 27}) EXPECT_EQ(RowOf(first, r), RowOf(before, r)) << "row " << r << " stays put";
  EXPECT_EQ(RowOf(first, 0), MovedRow(before, 0, 10, 300, 4)) << "row 0 moves by 4";
  for (int r = 0; r < intro::kLogoRows; ++r) {
    EXPECT_EQ(RowOf(first, r), MovedRow(before, r, 10, 300, 2 * WaveTable[r + 1])) << "row " << r;
  }
  EXPECT_EQ(RowOf(first, 31), RowOf(before, 31));
}

TEST_F(LogoWaveTest, APhaseOf35StaysAndOnlyAPhaseAbove35WrapsToZero) {
  FillLogo();
  State().PhaseTable.fill(8);  // 9: a step of 0
  State().PhaseTable[0] = 34;
  State().PhaseTable[1] = 35;
  const Band before = TopOfScreen();

  intro::WaveLogo(50, 220, 1, 1);

  EXPECT_EQ(recorder_.phases[0][0], 35);
  EXPECT_EQ(recorder_.phases[0][1], 0);
  EXPECT_EQ(RowOf(recorder_.bands[0], 0), MovedRow(before, 0, 50, 220, WaveTable[35])) << "step 2 of phase 35";
  EXPECT_EQ(RowOf(recorder_.bands[0], 1), MovedRow(before, 1, 50, 220, WaveTable[0])) << "step 3 of phase 0";
  EXPECT_EQ(RowOf(recorder_.bands[0], 2), RowOf(before, 2));
}

// The move is step * m / q with the fraction dropped. For m = 1 and q = 2 a step of -3 moves by
// -1, where rounding down would give -2, and a step of -1 does not move at all.
TEST_F(LogoWaveTest, EachPassScalesTheStepAndTruncatesTowardZero) {
  struct Pass {
    std::int16_t x0, n, m, q;
    std::array<int, 7> moves;  // for steps -3 to 3
  };
  const Pass passes[] = {
      {10, 300, 2, 1, {-6, -4, -2, 0, 2, 4, 6}},
      {50, 220, 1, 1, {-3, -2, -1, 0, 1, 2, 3}},
      {50, 220, 1, 2, {-1, -1, 0, 0, 0, 1, 1}},
      {50, 220, 1, 3, {-1, 0, 0, 0, 0, 0, 1}},
  };
  for (const Pass& pass : passes) {
    SetUp();
    FillLogo();
    // Rows 0 to 6 get one step each from -3 to 3; the others get a step of 0 and must stay put.
    State().PhaseTable.fill(PhaseBefore(0));
    for (int w = -3; w <= 3; ++w) State().PhaseTable[w + 3] = PhaseBefore(w);
    const Band before = TopOfScreen();

    intro::WaveLogo(pass.x0, pass.n, pass.m, pass.q);

    for (int w = -3; w <= 3; ++w) {
      const int d = pass.moves[w + 3];
      EXPECT_EQ(RowOf(recorder_.bands[0], w + 3), MovedRow(before, w + 3, pass.x0, pass.n, d))
          << "m " << pass.m << ", q " << pass.q << ": a step of " << w << " moves by " << d;
    }
    for (int r = 7; r < intro::kLogoRows; ++r) EXPECT_EQ(RowOf(recorder_.bands[0], r), RowOf(before, r)) << r;
  }
}

// The phase runs through 36 values, so 72 frames are two full turns and each row ends at the phase
// it began with. The next pass relies on this, as nothing resets the phases between passes here.
TEST_F(LogoWaveTest, EveryPassTakes72RetracesAndBringsEachPhaseBackToItsRow) {
  struct Pass {
    std::int16_t x0, n, m, q;
  };
  std::uint64_t waits = 0;
  for (const Pass& p : {Pass{10, 300, 2, 1}, Pass{50, 220, 1, 1}, Pass{50, 220, 1, 2}, Pass{50, 220, 1, 3}}) {
    intro::WaveLogo(p.x0, p.n, p.m, p.q);
    waits += 72;
    EXPECT_EQ(machine().RetraceWaits(), waits);
    for (int r = 0; r < intro::kLogoRows; ++r) EXPECT_EQ(State().PhaseTable[r], r) << "q " << p.q << ", row " << r;
  }
}

TEST_F(LogoWaveTest, TheWaveLeavesTheEdgeColumnsAndTheRowsBelowTheLogoAlone) {
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The widest move is 6 columns, a step of 3 doubled. The span 10-309 can therefore reach
      // columns 4 to 315 and no further.
      const bool logo = y < intro::kLogoRows && x >= 4 && x <= 315;
      SetPixel(x, y, logo ? LogoValue(x, y) : 0xFF);
    }
  }

  intro::WaveLogo(10, 300, 2, 1);
  intro::WaveLogo(50, 220, 1, 1);
  intro::WaveLogo(50, 220, 1, 2);
  intro::WaveLogo(50, 220, 1, 3);

  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (y < intro::kLogoRows && x >= 4 && x <= 315) continue;
      ASSERT_EQ(Pixel(x, y), 0xFF) << x << "," << y;
    }
  }
  // LogoValue stops at 251, so an 0xFF in here could only have been carried in from the border.
  for (int y = 0; y < intro::kLogoRows; ++y) {
    for (int x = 4; x <= 315; ++x) ASSERT_NE(Pixel(x, y), 0xFF) << "nothing from outside enters, " << x << "," << y;
  }
}

TEST_F(LogoWaveTest, RollUpLiftsTheBandOneRowPerRetraceAndRepeatsRow31Below) {
  // 37 is odd, so in a given column the 32 rows of the band all hold different values and a row
  // that is off by one cannot pass.
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < kWidth; ++x) SetPixel(x, y, static_cast<std::uint8_t>((y * 37 + x * 3) & 0xFF));
  }
  const Band before = TopOfScreen();

  intro::RollLogoUp();

  ASSERT_EQ(recorder_.bands.size(), 31u);
  EXPECT_EQ(machine().RetraceWaits(), 31u);
  for (int k = 1; k <= 31; ++k) {
    for (int i = 0; i < kBandRows; ++i) {
      // After frame k, row i shows what was k rows lower, but never from below row 31. For k = 5,
      // row 10 shows old row 15 and row 28 shows old row 31.
      ASSERT_EQ(RowOf(recorder_.bands[k - 1], i), RowOf(before, std::min(i + k, 31)))
          << "after frame " << k << ", row " << i;
    }
  }
  for (int i = 0; i < kBandRows; ++i) EXPECT_EQ(RowOf(TopOfScreen(), i), RowOf(before, 31)) << "row " << i;
  // Row 31 is only read from, so it and all the rows below must be unchanged.
  for (int y = 31; y < 200; ++y) {
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(Pixel(x, y), static_cast<std::uint8_t>((y * 37 + x * 3) & 0xFF)) << x << "," << y;
  }
}

}  // namespace
