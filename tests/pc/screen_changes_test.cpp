/*
 * Checks the record of which screen columns have changed since it was last taken. ScreenChanges
 * holds one span per visible row, from the first noted column up to but excluding the end, and
 * widens it as offsets into the 320-byte rows are noted. Take hands the spans over and empties the
 * record. The last test goes through pc::Vga, to show that the card's own operations feed it.
 */
#include "pc/screen_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "pc/vga.h"

namespace {

using pc::ColumnSpan;
using pc::ScreenChanges;

// The rows a note touches, each with its span; every other row must be empty.
using Expected = std::map<int, ColumnSpan>;

// Walks the whole screen height, not just the expected rows, so a stray mark elsewhere fails too.
// A row missing from the map is compared with a default ColumnSpan, the empty span.
void ExpectRows(const pc::RowSpans& rows, const Expected& expected, const char* what) {
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    const auto it = expected.find(y);
    const ColumnSpan want = it != expected.end() ? it->second : ColumnSpan{};
    EXPECT_EQ(rows[y], want) << what << ", row " << y << ": " << rows[y].first << ".." << rows[y].end;
  }
}

struct NoteCase {
  const char* what;
  std::function<void(ScreenChanges&)> note;
  Expected rows;
};

TEST(ScreenChanges, NotesEachRowFromItsFirstToItsLastWrittenColumn) {
  const NoteCase cases[] = {
      {"one byte", [](ScreenChanges& c) { c.Note(43200); }, {{135, {0, 1}}}},
      {"two bytes of one row",
       [](ScreenChanges& c) {
         // The second note lies left of the first, so the span must grow at its front: 5 to 301,
         // including the columns between that were never written.
         c.Note(320 + 300);
         c.Note(320 + 5);
       },
       {{1, {5, 301}}}},
      {"the last visible byte", [](ScreenChanges& c) { c.Note(63999); }, {{199, {319, 320}}}},
      {"bytes past the visible screen",
       [](ScreenChanges& c) {
         c.Note(64000);
         c.NoteRun(64000, 1536);
       },
       {}},
      {"a run inside a row", [](ScreenChanges& c) { c.NoteRun(640 + 10, 20); }, {{2, {10, 30}}}},
      {"a run over three rows",
       [](ScreenChanges& c) { c.NoteRun(319, 322); },
       {{0, {319, 320}}, {1, {0, 320}}, {2, {0, 1}}}},
      {"the strip the scroller moves",
       [](ScreenChanges& c) { c.NoteRun(40960, 2240); },
       {{128, {0, 320}},
        {129, {0, 320}},
        {130, {0, 320}},
        {131, {0, 320}},
        {132, {0, 320}},
        {133, {0, 320}},
        {134, {0, 320}}}},
      {"a run that wraps past the end of the window", [](ScreenChanges& c) { c.NoteRun(65530, 10); }, {{0, {0, 4}}}},
      {"a run from the last visible row into hidden memory",
       [](ScreenChanges& c) { c.NoteRun(63990, 100); },
       {{199, {310, 320}}}},
      {"an empty run", [](ScreenChanges& c) { c.NoteRun(100, 0); }, {}},
  };
  // Offsets count through a 65,536-byte window of which the first 64,000 are visible. The run of
  // 10 from 65530 spends six bytes in hidden memory and wraps, so just columns 0 to 3 of row 0 are
  // marked.
  for (const NoteCase& c : cases) {
    ScreenChanges changes;
    c.note(changes);
    ExpectRows(changes.Rows(), c.rows, c.what);
  }
}

TEST(ScreenChanges, AWholeWindowRunOrNoteAllMarksEveryRow) {
  // Offset 12345 is column 185 of row 38, so the full-length run both starts and, after wrapping,
  // ends inside that row. It must still come out as 0 to 320.
  for (const auto& note : std::initializer_list<std::function<void(ScreenChanges&)>>{
           [](ScreenChanges& c) { c.NoteRun(12345, 65536); }, [](ScreenChanges& c) { c.NoteAll(); }}) {
    ScreenChanges changes;
    note(changes);
    for (const ColumnSpan& row : changes.Rows()) EXPECT_EQ(row, (ColumnSpan{0, 320}));
  }
}

TEST(ScreenChanges, TakeHandsOverTheChangesAndStartsAfresh) {
  ScreenChanges changes;
  changes.Note(5);
  const pc::RowSpans taken = changes.Take();
  EXPECT_EQ(taken[0], (ColumnSpan{5, 6}));
  ExpectRows(changes.Rows(), {}, "after Take");
}

// The card notes every way the screen is written: a byte, a fill, a move's destination (not its
// source) and the clearing mode set.
TEST(ScreenChanges, TheCardNotesWritesFillsMovesAndModeSets) {
  pc::Vga vga;
  vga.Write(320 * 10 + 7, 1);
  vga.Fill(320 * 20, 3, 2);
  // Five bytes go from row 30 to row 40, column 100. Row 30 is absent from the expected rows
  // because reading changes nothing on screen.
  vga.Move(320 * 30, 320 * 40 + 100, 5);
  ExpectRows(vga.Changes().Take(), {{10, {7, 8}}, {20, {0, 3}}, {40, {100, 105}}}, "after writes");
  // The Take above emptied the record, so the full spans below can come from the mode set alone.
  vga.SetMode(pc::VideoMode::kGraphics320x200);
  for (const ColumnSpan& row : vga.Changes().Take()) EXPECT_EQ(row, (ColumnSpan{0, 320}));
}

}  // namespace
