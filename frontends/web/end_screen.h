// What the page shows when the program has ended: the text screen as the PC left it, with what
// the program wrote to standard output (a runtime error line, "^C") put on it at the cursor, as
// DOS's console would have. A program that ended in the graphics mode leaves a blank text screen
// for that output, as the mode set of the next program would.
#pragma once

#include <string_view>

#include "pc/vga.h"

namespace web {

struct Cursor {
  int column = 0;  // from 0
  int row = 0;
};

pc::TextScreen EndScreen(const pc::TextScreen& screen, Cursor cursor, std::string_view standardOutput);
pc::TextScreen EndScreenAfterGraphics(std::string_view standardOutput);

}  // namespace web
