/*
 * Turns the show's variables into a saved state and back through one field list:
 * ShowVariableFields walks them in a fixed order, and the Io passed in decides whether each is
 * written or read. A call gives the field's width in bytes, a name and, where it is limited, the
 * range it may hold. Adding, moving or resizing a field changes the saved format for writer and
 * reader alike.
 */
#include "show_state/show_state_bytes.h"

#include "data/scroll_text.h"
#include "data/wave_table.h"

namespace intro {

namespace {

constexpr std::uint8_t kLevelMax = pc::kDacLevelMask;

// Entry 0 of a table counted from 1 is never used, and stays 0.
template <typename Io, typename Table>
void Points(Io& io, Table& table, const char* what) {
  for (std::size_t n = 0; n < table.size(); ++n) {
    // Both bounds are 0 for the unused entry, so a saved state with anything else there does not
    // pass; later entries take any 16-bit value.
    const std::int64_t lowest = n == 0 ? 0 : INT16_MIN;
    const std::int64_t highest = n == 0 ? 0 : INT16_MAX;
    io.Field(table[n].x, 2, what, lowest, highest);
    io.Field(table[n].y, 2, what, lowest, highest);
    io.Field(table[n].colour, 2, what, lowest, highest);
  }
}

template <typename Io, typename Table>
void Levels(Io& io, Table& table, const char* what) {
  for (auto& level : table) io.Field(level, 1, what, 0, kLevelMax);
}

}  // namespace

template <typename Io, typename Variables>
void ShowVariableFields(Io& io, Variables& v) {
  io.Field(v.stretch, 1, "the show's stretch", 0, static_cast<std::uint8_t>(kLastStretch));
  io.Field(v.ioResult, 2, "the I/O result");
  io.Field(v.randSeed, 4, "the random seed");
  for (std::size_t g = 0; g < v.FontStore.size(); ++g) {
    for (std::size_t c = 0; c < v.FontStore[g].size(); ++c) {
      for (std::size_t r = 0; r < v.FontStore[g][c].size(); ++r) {
        // Glyph 5, column 0, row 3 must be 0; glyph 5, column 1, row 3 may be any byte.
        io.Field(v.FontStore[g][c][r], 1, "the font store", 0, g == 0 || c == 0 || r == 0 ? 0 : 0xFF);
      }
    }
  }
  io.Field(v.scroller.textLine, 1, "the scroller's text line", 0, ScrollText.size());
  io.Field(v.scroller.textPos, 1, "the scroller's text position");
  io.Field(v.scroller.glyphIndex, 1, "the scroller's glyph", 0, kGlyphCount);
  // Needs no range: from 7 up, every value means that the next glyph is fetched.
  io.Field(v.scroller.glyphColumn, 1, "the scroller's glyph column");
  Points(io, v.StarTable, "a star");
  Points(io, v.DotTable, "a dot");
  io.Field(v.curX, 2, "the current point");
  io.Field(v.curY, 2, "the current point");
  io.Field(v.curColour, 2, "the current colour");
  for (int entry = kFirstBandEntry; entry < kFirstBandEntry + 2 * kBandLength; ++entry) {
    io.Field(v.GreenBand.Level(entry), 1, "a green band level", 0, kLevelMax);
  }
  Levels(io, v.TargetPalette, "the target palette");
  Levels(io, v.WorkPalette, "the work palette");
  for (auto& phase : v.PhaseTable) io.Field(phase, 2, "a logo row's phase", 0, WaveTable.size() - 1);
  io.Field(v.cycleCounter, 1, "the cycle counter", 0, 3);
  io.Field(v.dotToggle, 1, "the dot toggle", 0, 1);
}

// The template's body is in this file alone, so each Io type used elsewhere needs its line here.
template void ShowVariableFields(pc::FieldsOut&, const ShowVariables&);
template void ShowVariableFields(pc::FieldsIn&, ShowVariables&);
template void ShowVariableFields(pc::FieldsLayout&, const ShowVariables&);

void SaveShowVariables(pc::StateWriter& out, const ShowVariables& v) {
  pc::FieldsOut io(out);
  ShowVariableFields(io, v);
}

void LoadShowVariables(pc::StateReader& in, ShowVariables& v) {
  pc::FieldsIn io(in);
  // Read into a fresh copy first, so a state that fails partway leaves `v` as it was.
  ShowVariables loaded;
  ShowVariableFields(io, loaded);
  if (in.ok()) v = loaded;
}

}  // namespace intro
