/*
 * Writes characters into the machine's text screen at a cursor, scrolling when the last row is
 * full, and hands out keystrokes a byte at a time. A key with no character takes two reads, a 0
 * and then its scan code, which is held in between. A pending break is acted on only when a
 * character is read, and ends in a halt.
 */
#include "pc/console.h"

#include <algorithm>

namespace pc {

void Console::ClearScreen() {
  machine_.ConsoleText().fill(TextCell{kBlank, attribute_});
  column_ = row_ = 0;
}

void Console::SetCursor(int column, int row) {
  // Callers count from 1 and the fields from 0, so (1, 1) is stored as (0, 0); a position off the
  // screen leaves the cursor as it was.
  if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) return;
  column_ = column - 1;
  row_ = row - 1;
}

void Console::WriteString(std::string_view text) {
  TextScreen& screen = machine_.ConsoleText();
  for (const char c : text) {
    // Control characters are stored as cells too: a "\n" in the text does not end the line.
    screen[row_ * kTextColumns + column_] = TextCell{static_cast<std::uint8_t>(c), attribute_};
    if (++column_ == kTextColumns) WriteLineEnd();  // the console wraps as soon as a row is full
  }
}

void Console::WriteLineEnd() {
  column_ = 0;
  if (row_ + 1 == kTextRows) {
    ScrollUp();
  } else {
    ++row_;
  }
}

void Console::ScrollUp() {
  TextScreen& screen = machine_.ConsoleText();
  // The ranges overlap, which std::copy allows here because the destination begins before the
  // source.
  std::copy(screen.begin() + kTextColumns, screen.end(), screen.begin());
  std::fill(screen.end() - kTextColumns, screen.end(), TextCell{kBlank, attribute_});
}

bool Console::KeyAvailable() { return scanCodePending_ || machine_.KeyboardService().KeystrokeWaiting(); }

std::uint8_t Console::ReadCharacter() {
  Keyboard& keyboard = machine_.KeyboardService();
  // Checked before the pending scan code, so a break also drops a key that is half read.
  if (keyboard.BreakPending()) BreakOut();
  if (scanCodePending_) {
    scanCodePending_ = false;
    return pendingScanCode_;
  }
  // With nothing typed, a real read would wait for a key; the show never reads an empty buffer.
  const auto k = keyboard.TakeKeystroke();
  if (!k) return 0;
  if (k->character == 0) {
    scanCodePending_ = true;
    pendingScanCode_ = k->scanCode;
  }
  return k->character;
}

void Console::BreakOut() {
  Keyboard& keyboard = machine_.ConsoleKeyboard();
  keyboard.ClearBreak();
  keyboard.FlushBuffer();
  scanCodePending_ = false;
  machine_.ConsoleOutput("^C\r\n");
  machine_.ConsoleHalt(kBreakExitCode);
  __builtin_unreachable();  // the compiler does not carry [[noreturn]] through a virtual call
}

template <typename Io, typename Self>
void Console::Fields(Io& io, Self& console) {
  // One list serves every Io, so the order and limits cannot differ between them. The limits on
  // column and row are those the cell index in WriteString needs.
  io.Field(console.attribute_, 1, "the text attribute");
  io.Field(console.column_, 1, "the cursor's column", 0, kTextColumns - 1);
  io.Field(console.row_, 1, "the cursor's row", 0, kTextRows - 1);
  io.Flag(console.scanCodePending_, "whether a scan code is pending");
  io.Field(console.pendingScanCode_, 1, "the pending scan code");
}

template void Console::Fields(FieldsOut&, const Console&);
template void Console::Fields(FieldsIn&, Console&);
template void Console::Fields(FieldsLayout&, const Console&);

}  // namespace pc
