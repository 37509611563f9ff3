// The text screen the show ends with, drawn into the terminal a program was started from: the
// window's closing screen stays there after the window has closed, as it stayed on the PC's
// monitor, and any front end with a terminal can show it the same way.
#pragma once

#include <cstdio>
#include <string>

#include "pc/machine.h"
#include "pc/vga.h"

namespace frontend {

// For a terminal: cleared, then the 25 rows in the VGA's text colours (24-bit colour codes)
// with the CP437 characters as UTF-8, then the cursor put where the text cursor is (both from 1).
std::string TextScreenForTerminal(const pc::TextScreen& screen, int cursorRow, int cursorColumn);

// Writes the machine's text screen to `out`: with the console's own cells if it is a Windows
// console, in colour if it is a terminal that takes colour codes, otherwise as 25 plain UTF-8
// lines. False when it could not all be written.
bool WriteTextScreen(pc::Machine& machine, std::FILE* out);

}  // namespace frontend
