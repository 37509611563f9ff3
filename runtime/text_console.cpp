/*
 * Passes each console call to the console of the machine now playing, and Halt to the machine
 * itself; no state is kept here, and every call needs a show to be bound.
 */
#include "runtime/text_console.h"

#include "runtime/hardware.h"

namespace intro {

void TextAttr(std::uint8_t attribute) { BoundMachine().console().SetAttribute(attribute); }
void ClrScr() { BoundMachine().console().ClearScreen(); }
void GotoXY(int column, int row) { BoundMachine().console().SetCursor(column, row); }
void Write(std::string_view text) { BoundMachine().console().WriteString(text); }
void WriteLn() { BoundMachine().console().WriteLineEnd(); }
bool KeyPressed() { return BoundMachine().console().KeyAvailable(); }
char ReadKey() { return static_cast<char>(BoundMachine().console().ReadCharacter()); }
void Halt(int exitCode) { BoundMachine().Halt(exitCode); }

}  // namespace intro
