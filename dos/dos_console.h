// The text console of the run-time library's console unit, on the real card and BIOS: characters
// go straight into the text screen at B800h with the current attribute, the cursor is the BIOS's
// (interrupt 10h, 02h), keys come from the keyboard BIOS (interrupt 16h). It behaves as the
// emulated PC's console (pc/console.h): a full row wraps, a line end on the last row scrolls the
// screen up, a key without a character reads as 0 and then its scan code, and Ctrl-Break acts
// at the next character read ("^C", a line end, exit code 255).
#pragma once

#include <cstdint>
#include <string_view>

namespace dos {

class Machine;

class Console {
 public:
  explicit Console(Machine& machine) : machine_(machine) {}

  void SetAttribute(std::uint8_t attribute) { attribute_ = attribute; }
  void ClearScreen();
  void SetCursor(int column, int row);  // both from 1
  void WriteString(std::string_view text);
  void WriteLineEnd();

  bool KeyAvailable();
  std::uint8_t ReadCharacter();

 private:
  void PutCell(int column, int row, std::uint8_t character);
  void ScrollUp();
  void PlaceBiosCursor();
  [[noreturn]] void BreakOut();

  Machine& machine_;
  std::uint8_t attribute_ = 0x07;
  int column_ = 0;
  int row_ = 0;
  bool scanCodePending_ = false;
  std::uint8_t pendingScanCode_ = 0;
};

}  // namespace dos
