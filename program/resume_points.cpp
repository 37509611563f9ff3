#include "program/resume_points.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/scroll_text.h"
#include "effects/dot_logo.h"
#include "effects/logo_wave.h"
#include "effects/palette_fades.h"
#include "effects/scroller.h"
#include "effects/starfield.h"
#include "pc/clock.h"
#include "pc/nominal_pc.h"
#include "program/show_sequence.h"
#include "show_state/show_state_bytes.h"

namespace intro {

namespace {

// The opening's waits up to the picture drawn again: the wave's passes and the fade to white.
constexpr std::uint64_t kWaitsBeforeRedraw = 4 * kWaveFrames + kFadeSteps;
static_assert(kWaitsBeforeRedraw + kFadeSteps + kLogoRows == kOpeningWaits);

// Refreshes allowed beyond a stretch's waits: a replay that runs into its next resume point is
// refused as it gets there, so a bound that is a little wide costs a few refreshes at most.
constexpr std::int64_t kSpare = 6;

// The first frame-loop pass's glyph column: past the gap, so the pass fetches the first character.
constexpr std::uint8_t kFirstPassGlyphColumn = 9;
constexpr std::uint8_t kGlyphColumnsPerCharacter = 6;  // 1-5 the glyph, 6 the gap

std::vector<std::uint8_t> Bytes(const ShowVariables& v) {
  pc::StateWriter out;
  SaveShowVariables(out, v);
  return std::move(out.bytes());
}

std::vector<std::uint8_t> Bytes(const pc::Machine& m) {
  pc::StateWriter out;
  m.SaveState(out);
  return std::move(out.bytes());
}

// The scroll text's characters one after another, as the scroller fetches them, with the glyph
// each leaves: on the text's first pass (from the blank the loop starts with) and on every later
// one (from the last character's).
struct TextPlace {
  std::uint8_t line = 0;
  std::uint8_t position = 0;
  std::uint8_t firstGlyph = 0;
  std::uint8_t laterGlyph = 0;
};

const std::vector<TextPlace>& TextPlaces() {
  static const std::vector<TextPlace> places = [] {
    std::vector<TextPlace> all;
    for (std::size_t line = 1; line <= ScrollText.size(); ++line) {
      for (std::uint8_t position = 1; position <= ScrollText[line - 1].Length(); ++position) {
        all.push_back({static_cast<std::uint8_t>(line), position, 0, 0});
      }
    }
    std::uint8_t glyph = 0;
    for (int pass = 0; pass < 2; ++pass) {
      for (TextPlace& place : all) {
        glyph = GlyphAfter(ScrollText[place.line - 1][place.position], glyph);
        (pass == 0 ? place.firstGlyph : place.laterGlyph) = glyph;
      }
    }
    return all;
  }();
  return places;
}

// The loop's variables that follow from the passes it has run alone, at the top of the next pass.
struct LoopCounters {
  ScrollerState scroller;
  std::uint8_t cycleCounter = 0;
  std::uint8_t dotToggle = 0;
  std::uint64_t dotMoves = 0;
  std::uint64_t bandTurns = 0;
};

LoopCounters AfterPasses(std::uint64_t passes) {
  LoopCounters c;
  if (passes == 0) {
    c.scroller = {1, 0, 0, kFirstPassGlyphColumn};
    return c;
  }
  // Pass 0 fetches the first character; every sixth after it, the next.
  const std::uint64_t fetches = (passes - 1) / kGlyphColumnsPerCharacter + 1;
  const std::vector<TextPlace>& places = TextPlaces();
  const TextPlace& at = places[(fetches - 1) % places.size()];
  c.scroller.textLine = at.line;
  c.scroller.textPos = at.position;
  c.scroller.glyphIndex = fetches <= places.size() ? at.firstGlyph : at.laterGlyph;
  c.scroller.glyphColumn = static_cast<std::uint8_t>((passes - 1) % kGlyphColumnsPerCharacter + 2);
  c.cycleCounter = static_cast<std::uint8_t>((passes - 1) % 3 + 1);  // the bands turn as it passes 3
  c.dotToggle = static_cast<std::uint8_t>(passes % 2);
  c.dotMoves = passes / 2;  // the odd passes move the dots
  c.bandTurns = (passes - 1) / 3;
  return c;
}

bool SameScroller(const ScrollerState& a, const ScrollerState& b) {
  return a.textLine == b.textLine && a.textPos == b.textPos && a.glyphIndex == b.glyphIndex &&
         a.glyphColumn == b.glyphColumn;
}

bool SamePoint(const Star& a, const Star& b) { return a.x == b.x && a.y == b.y && a.colour == b.colour; }

bool IsStarColour(std::int16_t colour) {
  return colour == kSlowStarColour || colour == kMiddleStarColour || colour == kFastStarColour;
}

// The frame loop's variables, `passes` passes into it.
std::optional<std::string> WhyNotInLoop(const ShowVariables& v, std::uint64_t passes) {
  const LoopCounters expected = AfterPasses(passes);
  if (!SameScroller(v.scroller, expected.scroller)) {
    return "the scroller does not stand where " + std::to_string(passes) + " passes of the frame loop leave it";
  }
  if (v.cycleCounter != expected.cycleCounter || v.dotToggle != expected.dotToggle) {
    return "the frame loop's counters are not those of its pass " + std::to_string(passes);
  }
  for (int n = 1; n <= kStarCount; ++n) {
    const Star& star = v.StarTable[n];
    const std::int16_t leftmost = passes == 0 ? 0 : kStarLeftLimit;  // scattered anywhere, then moved
    if (star.x < leftmost || star.x > kStarEntryX || star.y < 0 || star.y >= kStarRows || !IsStarColour(star.colour)) {
      return "star " + std::to_string(n) + " is no star of the starfield";
    }
  }
  const std::array<Dot, kDotCount + 1> layout = DotLayout();
  const auto moves = static_cast<std::int64_t>(expected.dotMoves % kDotWrapX);
  for (int n = 1; n <= kDotCount; ++n) {
    Dot moved = layout[n];
    moved.x = static_cast<std::int16_t>(((moved.x - 1 - moves) % kDotWrapX + kDotWrapX) % kDotWrapX + 1);
    if (!SamePoint(v.DotTable[n], moved)) return "dot " + std::to_string(n) + " is not where the dot logo has moved it";
  }
  // The last point plotted: none yet, the last star, or the last dot where the pass moved the dots.
  const Star current{v.curX, v.curY, v.curColour};
  const Star expectedCurrent = passes == 0 ? Star{} : passes % 2 == 1 ? v.StarTable[kStarCount] : v.DotTable[kDotCount];
  if (!SamePoint(current, expectedCurrent)) return "the current point is not the last one the loop plotted";
  // Each ring of greens, the levels taken from the palette, turned once every third pass.
  for (const int first : {kFirstBandEntry, kSecondBandEntry}) {
    for (int i = 0; i < kBandLength; ++i) {
      const int from = first + static_cast<int>((static_cast<std::uint64_t>(i) + expected.bandTurns) % kBandLength);
      if (v.GreenBand[first + i] != v.TargetPalette[3 * from + 1]) {
        return "the green bands are not the palette's greens turned as the loop turns them";
      }
    }
  }
  return std::nullopt;
}

// `v` with only what the stretches before `stretch` fill kept, the rest as a fresh show has it.
ShowVariables FilledBefore(const ShowVariables& v, Stretch stretch) {
  ShowVariables kept;
  kept.stretch = v.stretch;
  kept.ioResult = v.ioResult;
  kept.randSeed = v.randSeed;    // seeded as the picture is read
  kept.FontStore = v.FontStore;  // captured from it
  if (stretch > Stretch::kOpening) {
    kept.GreenBand = v.GreenBand;
    kept.TargetPalette = v.TargetPalette;
    kept.WorkPalette = v.WorkPalette;
    kept.PhaseTable = v.PhaseTable;
  }
  return kept;
}

bool PhasesReset(const ShowVariables& v) {
  for (int r = 0; r < kLogoRows; ++r) {
    if (v.PhaseTable[r] != r) return false;  // eight whole turns of the wave table since the reset
  }
  return true;
}

bool GreensTaken(const ShowVariables& v) {
  for (int entry = kFirstBandEntry; entry < kFirstBandEntry + 2 * kBandLength; ++entry) {
    if (v.GreenBand[entry] != v.TargetPalette[3 * entry + 1]) return false;
  }
  return true;
}

std::optional<std::string> WhyNotInOpening(const ShowVariables& v) {
  if (Bytes(FilledBefore(v, v.stretch)) != Bytes(v)) {
    return "variables of later stretches are set before the program reaches them";
  }
  if (v.stretch == Stretch::kOpening) return std::nullopt;
  if (!PhasesReset(v)) return "the logo's phases are not where the wave leaves them";
  if (!GreensTaken(v)) return "the green bands are not the palette's greens";
  const bool white = v.stretch == Stretch::kRedrawPicture || v.stretch == Stretch::kFadeIn;
  const bool faded = white ? std::all_of(v.WorkPalette.begin(), v.WorkPalette.end(),
                                         [](std::uint8_t level) { return level == pc::kDacLevelMask; })
                           : v.WorkPalette == v.TargetPalette;
  if (!faded)
    return white ? "the work palette is not the white it fades from" : "the work palette is not the picture's";
  return std::nullopt;
}

}  // namespace

std::int64_t LongestStretch(Stretch stretch) {
  // A picture whose sizes make the show draw for minutes before it looks up: 2^20 refreshes are
  // about four hours of show, far more than any picture of the file's format takes.
  constexpr std::int64_t kAnyPicture = std::int64_t{1} << 20;
  switch (stretch) {
    case Stretch::kLoadPicture:
    case Stretch::kRedrawPicture:
      return kAnyPicture;
    case Stretch::kOpening: {
      // A retrace for each wait and for each the busy pause spends through (the shipped picture's
      // show runs 375), and a few more: the work between them may cross one of its own where
      // another picture starts the stretch at another moment of a refresh.
      const std::int64_t pause = kPauseRuns * kPausePassesPerRun * pc::nominal::kEmptyLoopPassCost;
      return static_cast<std::int64_t>(kWaitsBeforeRedraw) + pause / pc::Clock::RefreshStart(1) + kSpare;
    }
    case Stretch::kFadeIn:
      return kFadeSteps + kLogoRows + kSpare;  // the shipped picture's show runs 94
    case Stretch::kPrepareLoop:
    case Stretch::kFrameLoop:
      return 1;
    case Stretch::kClosingScreen:
      return 16;
  }
  return 0;
}

std::optional<std::string> WhyNoResumePoint(const ShowVariables& v, const pc::Machine& machine) {
  // Every DOS call of the program is checked at once, so none is left unchecked at a resume point.
  if (v.ioResult != 0) return "an I/O result is left unchecked";
  if (v.stretch == Stretch::kLoadPicture) {
    // The show has not started: a fresh machine (at any time of day) and a fresh show.
    const pc::Machine fresh(nullptr, pc::MachineConfig{.startTime = machine.TimeOfDayNow()});
    if (Bytes(machine) != Bytes(fresh)) return "its show has not started, and its machine is not a fresh one";
    ShowVariables start;
    if (Bytes(v) != Bytes(start)) return "its show has not started, and its variables are not a fresh show's";
    return std::nullopt;
  }
  if (machine.vga().Mode() != pc::VideoMode::kGraphics320x200 || !machine.vga().RefreshOn()) {
    return "the card is not in the graphics mode with the display on, as the show has it";
  }
  const std::uint64_t waits = machine.RetraceWaits();
  switch (v.stretch) {
    case Stretch::kLoadPicture:
      break;
    case Stretch::kOpening:
    case Stretch::kRedrawPicture:
    case Stretch::kFadeIn:
    case Stretch::kPrepareLoop: {
      const std::uint64_t expected = v.stretch == Stretch::kOpening       ? 0
                                     : v.stretch == Stretch::kPrepareLoop ? kOpeningWaits
                                                                          : kWaitsBeforeRedraw;
      if (waits != expected) {
        return "the machine has made " + std::to_string(waits) + " retrace waits, where its stretch comes after " +
               std::to_string(expected);
      }
      return WhyNotInOpening(v);
    }
    case Stretch::kFrameLoop:
    case Stretch::kClosingScreen: {
      const std::uint64_t first = kOpeningWaits + (v.stretch == Stretch::kClosingScreen ? 1 : 0);
      if (waits < first) {
        return "the machine has made " + std::to_string(waits) + " retrace waits, fewer than the opening's";
      }
      if (!PhasesReset(v) || v.WorkPalette != v.TargetPalette) return "the opening's variables are not where it ends";
      return WhyNotInLoop(v, waits - kOpeningWaits);
    }
  }
  return std::nullopt;
}

}  // namespace intro
