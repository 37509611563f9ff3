// The text console over the 80x25 text screen, with the keyboard functions and the break check
// of a period run-time library's console unit.
//
// Writing puts each character with the current attribute at the cursor and moves it right; a
// line end moves the cursor to column 1 of the next row and scrolls the screen up from the last
// row. A key without a character is read as 0 and then, on the next read, its scan code.
// Ctrl-Break acts at the next character read: the keyboard buffer is emptied, "^C" and a line
// end go to standard output and the program ends with exit code 255.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/dos_services.h"
#include "pc/keyboard.h"
#include "pc/state_bytes.h"
#include "pc/vga.h"

namespace pc {

// What the console reaches of the PC it is part of: the card's text screen, the keyboard through
// its BIOS service (which takes time, and first lets the host deliver what has been typed by
// then), standard output and the program's end. The machine gives these; the console knows
// nothing else of it, and neither includes the other.
class ConsoleWiring {
 public:
  virtual TextScreen& ConsoleText() = 0;
  // One BIOS keyboard service call: its time spent and the keys delivered, then the keyboard.
  virtual Keyboard& KeyboardService() = 0;
  virtual Keyboard& ConsoleKeyboard() = 0;
  virtual void ConsoleOutput(std::string_view text) = 0;
  [[noreturn]] virtual void ConsoleHalt(int exitCode) = 0;

 protected:
  ~ConsoleWiring() = default;
};

class Console {
 public:
  explicit Console(ConsoleWiring& machine) : machine_(machine) {}

  void SetAttribute(std::uint8_t attribute) { attribute_ = attribute; }
  std::uint8_t Attribute() const { return attribute_; }
  void ClearScreen();
  void SetCursor(int column, int row);  // both from 1
  void WriteString(std::string_view text);
  void WriteLineEnd();
  int CursorColumn() const { return column_ + 1; }
  int CursorRow() const { return row_ + 1; }

  bool KeyAvailable();
  std::uint8_t ReadCharacter();

  // The break as the console handles it: "^C", a line end, program end with 255.
  [[noreturn]] void BreakOut();

  // The attribute, the cursor and a scan code still to read (a saved state), listed once for
  // writing and reading (pc/state_bytes.h); reading checks each field.
  template <typename Io, typename Self>
  static void Fields(Io& io, Self& console);

 private:
  void ScrollUp();

  ConsoleWiring& machine_;
  std::uint8_t attribute_ = 0x07;
  int column_ = 0;
  int row_ = 0;
  bool scanCodePending_ = false;
  std::uint8_t pendingScanCode_ = 0;
};

}  // namespace pc
