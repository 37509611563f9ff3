// The closing text screen in a Windows console, drawn with the console's own cells: its C
// library's writes would show the terminal codes the Linux terminal takes as text, and would
// split the UTF-8 of a character between writes. Elsewhere nothing here does anything: a
// terminal takes the codes (frontends/shared/terminal_screen).
#pragma once

#include <cstdio>

#include "pc/vga.h"

namespace host {

// When `out` is a console: the visible part of it cleared, the 80x25 cells written at its top
// left in the PC's colours (the attribute byte has the console's own layout: foreground in the
// low four bits, background in the next three; blink is left out) and the cursor put at
// (cursorRow, cursorColumn), both from 1. False, with nothing written, when `out` is not a
// console (a file, a pipe; always on other systems).
bool DrawOnConsole(std::FILE* out, const pc::TextScreen& screen, int cursorRow, int cursorColumn);

// A program started from Explorer has a console of its own, which closes when the program ends:
// then this waits for a key, so that what it shows stays to be read. From a command prompt (the
// console is shared) and on other systems it returns at once.
void HoldOwnConsole();

}  // namespace host
