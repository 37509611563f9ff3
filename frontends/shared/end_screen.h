// What a front end that draws the text screen shows when the program has ended: the text screen
// as the PC left it, with what the program wrote to standard output (a runtime error line, "^C")
// put on it at the cursor, as DOS's console would have, and DOS's prompt after it. A program that
// ended in the graphics mode leaves a blank text screen for that output, as the mode set of the
// next program would.
#pragma once

#include <string_view>

#include "pc/machine.h"
#include "pc/vga.h"

namespace frontend {

struct Cursor {
  int column = 0;  // from 0
  int row = 0;
};

// Where the console's cursor stands, from 0 (the console counts from 1, as the program did).
Cursor ConsoleCursor(const pc::Machine& machine);

// The screen after `text` went through the console at `cursor`, where the cursor is then and how
// many rows the screen scrolled up on the way.
struct TypedScreen {
  pc::TextScreen screen{};
  Cursor cursor;
  int scrolled = 0;
};
TypedScreen Type(const pc::TextScreen& screen, Cursor cursor, std::string_view text);

// What DOS's command interpreter writes when a program has ended: a new line and its prompt.
inline constexpr std::string_view kDosPrompt = "\r\nC:\\>";

pc::TextScreen EndScreen(const pc::TextScreen& screen, Cursor cursor, std::string_view standardOutput);
pc::TextScreen EndScreenAfterGraphics(std::string_view standardOutput);

// The program's last screen on `machine`, its standard output typed in.
TypedScreen ProgramEndScreen(const pc::Machine& machine);
// That screen with DOS's prompt after it, where the cursor then blinks (`scrolled` counts from
// the program's screen).
TypedScreen PromptAfterProgram(const pc::Machine& machine);

}  // namespace frontend
