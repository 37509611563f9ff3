/*
 * Writes character cells straight into text memory and then moves the BIOS cursor to match. Column
 * and row are kept from 0 and shared by the output methods, so text goes on where the last write
 * stopped. Key reads go to the keyboard BIOS, with a noted break acted on first.
 */
#include "dos/dos_console.h"

#include "dos/dos_machine.h"
#include "dos/far_memory.h"
#include "dos/interrupt_calls.h"
#include "dos/interrupt_vectors.h"

namespace dos {

namespace {
constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr std::uint8_t kBlank = 0x20;
}  // namespace

void Console::PutCell(int column, int row, std::uint8_t character) {
  // A cell is two bytes, character then attribute: column 79 of row 24 gives (24 * 80 + 79) * 2 =
  // 3998.
  const auto at = static_cast<std::uint16_t>((row * kColumns + column) * 2);
  FarPoke(kTextSegment, at, character);
  FarPoke(kTextSegment, static_cast<std::uint16_t>(at + 1), attribute_);
}

void Console::PlaceBiosCursor() {
  Registers r{.ax = Ax(video::kSetCursor), .bx = 0, .dx = static_cast<std::uint16_t>(row_ << 8 | column_)};
  VideoService(r);
}

void Console::ClearScreen() {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) PutCell(column, row, kBlank);
  }
  column_ = row_ = 0;
  PlaceBiosCursor();
}

void Console::SetCursor(int column, int row) {
  // A place off the screen is ignored and the cursor stays where it was.
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  column_ = column - 1;
  row_ = row - 1;
  PlaceBiosCursor();
}

void Console::WriteString(std::string_view text) {
  for (const char c : text) {
    PutCell(column_, row_, static_cast<std::uint8_t>(c));
    if (++column_ == kColumns) WriteLineEnd();  // the console wraps as soon as a row is full
  }
  PlaceBiosCursor();
}

void Console::WriteLineEnd() {
  column_ = 0;
  if (row_ + 1 == kRows) {
    ScrollUp();
  } else {
    ++row_;
  }
  PlaceBiosCursor();
}

void Console::ScrollUp() {
  // Rows 1 to 24 move up one: 3840 bytes from offset 160 to 0, attributes included.
  FarMove(kTextSegment, kColumns * 2, 0, (kRows - 1) * kColumns * 2);
  for (int column = 0; column < kColumns; ++column) PutCell(column, kRows - 1, kBlank);
}

bool Console::KeyAvailable() {
  if (scanCodePending_) return true;
  Registers r{.ax = Ax(keyboard::kKeyStatus)};
  KeyboardService(r);
  return !r.zero;
}

std::uint8_t Console::ReadCharacter() {
  if (BreakNoted()) BreakOut();
  if (scanCodePending_) {
    scanCodePending_ = false;
    return pendingScanCode_;
  }
  Registers r{.ax = Ax(keyboard::kReadKey)};
  KeyboardService(r);
  const auto character = static_cast<std::uint8_t>(r.ax & 0xFF);
  // F1 arrives as AX = 3B00h: this call returns 0 and keeps 3Bh for the next.
  if (character == 0) {
    scanCodePending_ = true;
    pendingScanCode_ = static_cast<std::uint8_t>(r.ax >> 8);
  }
  return character;
}

void Console::BreakOut() {
  ClearBreak();
  for (;;) {  // the keyboard buffer emptied
    // The status is asked first because a key read on an empty buffer would wait.
    Registers peek{.ax = Ax(keyboard::kKeyStatus)};
    KeyboardService(peek);
    if (peek.zero) break;
    Registers take{.ax = Ax(keyboard::kReadKey)};
    KeyboardService(take);
  }
  scanCodePending_ = false;
  machine_.WriteStandardOutput("^C\r\n");
  machine_.Halt(pc::kBreakExitCode);
}

}  // namespace dos
