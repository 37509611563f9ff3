#include "show_state/show_state_bytes.h"

#include "data/scroll_text.h"
#include "data/wave_table.h"

namespace intro {

namespace {

constexpr std::uint8_t kLevelMax = pc::kDacLevelMask;

// Each field written and read by one function, so that the two cannot drift apart: `Io` is the
// writer or the reader, and the reader's bounds are ignored by the writer.
struct Writing {
  pc::StateWriter& out;
  void U8(std::uint8_t& v, std::uint8_t, std::uint8_t, const char*) { out.Number(v, 1); }
  void U16(std::uint16_t& v, const char*) { out.Number(v, 2); }
  void U32(std::uint32_t& v, const char*) { out.Number(v, 4); }
  void I16(std::int16_t& v, std::int16_t, std::int16_t, const char*) { out.Signed(v, 2); }
};

struct Reading {
  pc::StateReader& in;
  void U8(std::uint8_t& v, std::uint8_t lowest, std::uint8_t highest, const char* what) {
    v = static_cast<std::uint8_t>(in.Number(1, lowest, highest, what));
  }
  void U16(std::uint16_t& v, const char* what) { v = static_cast<std::uint16_t>(in.Number(2, 0, 0xFFFF, what)); }
  void U32(std::uint32_t& v, const char* what) { v = static_cast<std::uint32_t>(in.Number(4, 0, 0xFFFFFFFF, what)); }
  void I16(std::int16_t& v, std::int16_t lowest, std::int16_t highest, const char* what) {
    v = static_cast<std::int16_t>(in.Signed(2, lowest, highest, what));
  }
};

// Entry 0 of a table counted from 1 is never used, and stays 0.
template <typename Io>
void Points(Io& io, auto& table, const char* what) {
  for (std::size_t n = 0; n < table.size(); ++n) {
    const std::int16_t lowest = n == 0 ? 0 : INT16_MIN;
    const std::int16_t highest = n == 0 ? 0 : INT16_MAX;
    io.I16(table[n].x, lowest, highest, what);
    io.I16(table[n].y, lowest, highest, what);
    io.I16(table[n].colour, lowest, highest, what);
  }
}

template <typename Io>
void Levels(Io& io, PaletteTable& table, const char* what) {
  for (std::uint8_t& level : table) io.U8(level, 0, kLevelMax, what);
}

template <typename Io>
void Fields(Io& io, ShowVariables& v) {
  auto stretch = static_cast<std::uint8_t>(v.stretch);
  io.U8(stretch, 0, static_cast<std::uint8_t>(kLastStretch), "the show's stretch");
  v.stretch = static_cast<Stretch>(stretch);
  io.U16(v.ioResult, "the I/O result");
  io.U32(v.randSeed, "the random seed");
  for (std::size_t g = 0; g < v.FontStore.size(); ++g) {
    for (std::size_t c = 0; c < v.FontStore[g].size(); ++c) {
      for (std::size_t r = 0; r < v.FontStore[g][c].size(); ++r) {
        io.U8(v.FontStore[g][c][r], 0, g == 0 || c == 0 || r == 0 ? 0 : 0xFF, "the font store");
      }
    }
  }
  io.U8(v.scroller.textLine, 0, static_cast<std::uint8_t>(ScrollText.size()), "the scroller's text line");
  io.U8(v.scroller.textPos, 0, 0xFF, "the scroller's text position");
  io.U8(v.scroller.glyphIndex, 0, kGlyphCount, "the scroller's glyph");
  io.U8(v.scroller.glyphColumn, 0, 0xFF, "the scroller's glyph column");
  Points(io, v.StarTable, "a star");
  Points(io, v.DotTable, "a dot");
  io.I16(v.curX, INT16_MIN, INT16_MAX, "the current point");
  io.I16(v.curY, INT16_MIN, INT16_MAX, "the current point");
  io.I16(v.curColour, INT16_MIN, INT16_MAX, "the current colour");
  for (int entry = kFirstBandEntry; entry < kFirstBandEntry + 2 * kBandLength; ++entry) {
    io.U8(v.GreenBand[entry], 0, kLevelMax, "a green band level");
  }
  Levels(io, v.TargetPalette, "the target palette");
  Levels(io, v.WorkPalette, "the work palette");
  for (std::int16_t& phase : v.PhaseTable) {
    io.I16(phase, 0, static_cast<std::int16_t>(WaveTable.size() - 1), "a logo row's phase");
  }
  io.U8(v.cycleCounter, 0, 3, "the cycle counter");
  io.U8(v.dotToggle, 0, 1, "the dot toggle");
}

}  // namespace

void SaveShowVariables(pc::StateWriter& out, const ShowVariables& v) {
  Writing writing{out};
  ShowVariables copy = v;  // the one function takes its fields by reference for both ways
  Fields(writing, copy);
}

void LoadShowVariables(pc::StateReader& in, ShowVariables& v) {
  Reading reading{in};
  ShowVariables loaded;
  Fields(reading, loaded);
  if (in.ok()) v = loaded;
}

}  // namespace intro
