/*
 * Writes a text screen into a Windows console cell by cell, and can keep a console open until a
 * key is pressed. Drawing first finds the console behind a C stream, then clears the visible rows,
 * writes the cells and places the cursor, with each position counted from the visible window's top
 * left corner. The wait for a key is separate: it works on standard input and shares no state with
 * the drawing.
 */
#include "host/console_screen.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "pc/cp437.h"

namespace host {

namespace {

constexpr WORD kConsoleAttributeBits = 0x7F;  // FOREGROUND_* with FOREGROUND_INTENSITY, BACKGROUND_* without

// A file or a pipe has a valid handle too, so GetConsoleMode is the real test: it succeeds only on
// a console handle.
HANDLE ConsoleOf(std::FILE* out) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(out)));
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

}  // namespace

bool DrawOnConsole(std::FILE* out, const pc::TextScreen& screen, int cursorRow, int cursorColumn) {
  const HANDLE console = ConsoleOf(out);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (console == nullptr || !GetConsoleScreenBufferInfo(console, &info)) return false;
  // The calls below bypass the C library's buffer; text left in it would come out later, over the
  // drawn screen.
  std::fflush(out);
  // The visible window's rows, cleared in the console's own colours, as the terminal's "clear".
  const COORD top{info.srWindow.Left, info.srWindow.Top};
  const SHORT visibleRows = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
  // The fill runs on across row ends, so it starts at column 0 and counts whole buffer rows: 30
  // visible rows of a 120-column buffer make 3600 cells.
  const DWORD visibleCells = static_cast<DWORD>(visibleRows) * static_cast<DWORD>(info.dwSize.X);
  const COORD rowStart{0, info.srWindow.Top};
  DWORD written = 0;
  FillConsoleOutputCharacterW(console, L' ', visibleCells, rowStart, &written);
  FillConsoleOutputAttribute(console, info.wAttributes, visibleCells, rowStart, &written);

  std::vector<CHAR_INFO> cells(screen.size());
  std::transform(screen.begin(), screen.end(), cells.begin(), [](const pc::TextCell& cell) {
    CHAR_INFO c{};
    c.Char.UnicodeChar = static_cast<WCHAR>(pc::kCp437ToUnicode[cell.character]);
    // Bit 7 is dropped: 0x9F becomes 0x1F, the same colours without blink.
    c.Attributes = static_cast<WORD>(cell.attribute & kConsoleAttributeBits);
    return c;
  });
  // Clipped to the console's buffer when that is smaller than 80x25.
  SMALL_RECT region{top.X, top.Y, static_cast<SHORT>(top.X + pc::kTextColumns - 1),
                    static_cast<SHORT>(top.Y + pc::kTextRows - 1)};
  WriteConsoleOutputW(console, cells.data(), COORD{pc::kTextColumns, pc::kTextRows}, COORD{0, 0}, &region);

  const SHORT lastColumn = static_cast<SHORT>(info.dwSize.X - 1);
  const SHORT lastRow = static_cast<SHORT>(info.dwSize.Y - 1);
  // Rows and columns count from 1, hence the - 1: row 25 in a window whose top is buffer row 100
  // gives 124. A position outside the buffer would be refused, so it is held to the last cell.
  const COORD cursor{std::min<SHORT>(static_cast<SHORT>(top.X + cursorColumn - 1), lastColumn),
                     std::min<SHORT>(static_cast<SHORT>(top.Y + cursorRow - 1), lastRow)};
  SetConsoleCursorPosition(console, cursor);
  return true;
}

void HoldOwnConsole() {
  DWORD processes[2];
  // The call returns the number of attached processes even when they don't fit the array, so 1
  // means this process alone; 0, a failure, also returns at once.
  if (GetConsoleProcessList(processes, 2) != 1) return;  // shared with the prompt it came from
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) return;
  // Keys typed while the program ran would otherwise end the wait immediately.
  FlushConsoleInputBuffer(input);
  for (;;) {
    INPUT_RECORD record{};
    DWORD read = 0;
    if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) return;
    // Key releases, mouse and resize events are read and passed over.
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
  }
}

}  // namespace host
