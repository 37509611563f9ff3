/*
 * Types a program's standard output onto a copy of a text screen to get what is left when it ends.
 * The writing is all in Type; the other functions pick the screen and cursor it starts from, and
 * the prompt carries on where the output stopped.
 */
#include "frontends/shared/end_screen.h"

#include <algorithm>

namespace frontend {

namespace {

void NextRow(TypedScreen& out) {
  if (++out.cursor.row < pc::kTextRows) return;
  out.cursor.row = pc::kTextRows - 1;
  ++out.scrolled;
  // Copying forward is sound though the ranges overlap, since the destination starts before the
  // source.
  std::copy(out.screen.begin() + pc::kTextColumns, out.screen.end(), out.screen.begin());
  std::fill(out.screen.end() - pc::kTextColumns, out.screen.end(), pc::TextCell{});
}

}  // namespace

// A teletype: carriage return and line feed move the cursor, every other byte is a character
// that keeps the colour of its cell; a full row wraps.
TypedScreen Type(const pc::TextScreen& screen, Cursor at, std::string_view text) {
  TypedScreen out{screen, at, 0};
  for (const char c : text) {
    if (c == '\r') {
      out.cursor.column = 0;
    } else if (c == '\n') {
      NextRow(out);
    } else {
      out.screen[out.cursor.row * pc::kTextColumns + out.cursor.column].character = static_cast<std::uint8_t>(c);
      // The wrap comes with the last column's character, not the next one, so a line of exactly
      // kTextColumns characters followed by "\r\n" leaves an empty row below it.
      if (++out.cursor.column == pc::kTextColumns) {
        out.cursor.column = 0;
        NextRow(out);
      }
    }
  }
  return out;
}

pc::TextScreen EndScreen(const pc::TextScreen& screen, Cursor at, std::string_view standardOutput) {
  return Type(screen, at, standardOutput).screen;
}

pc::TextScreen EndScreenAfterGraphics(std::string_view standardOutput) {
  return EndScreen(pc::TextScreen{}, Cursor{}, standardOutput);
}

Cursor ConsoleCursor(const pc::Machine& machine) {
  // The console counts from 1, Cursor from 0.
  return {machine.console().CursorColumn() - 1, machine.console().CursorRow() - 1};
}

TypedScreen ProgramEndScreen(const pc::Machine& machine) {
  if (machine.vga().Mode() != pc::VideoMode::kText80x25) return Type({}, {}, machine.StandardOutputText());
  return Type(machine.vga().Text(), ConsoleCursor(machine), machine.StandardOutputText());
}

TypedScreen PromptAfterProgram(const pc::Machine& machine) {
  const TypedScreen program = ProgramEndScreen(machine);
  // Type starts `scrolled` at 0, so the count returned covers the prompt's own scrolling only.
  return Type(program.screen, program.cursor, kDosPrompt);
}

}  // namespace frontend
