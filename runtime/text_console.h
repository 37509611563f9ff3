// The console calls the driver makes: the text attribute, clearing, the cursor, writing, the
// keyboard's key-available and read-key, and program end. Names follow the console unit of the
// period run-time library the show was written against.
#pragma once

#include <cstdint>
#include <string_view>

namespace intro {

void TextAttr(std::uint8_t attribute);
void ClrScr();
void GotoXY(int column, int row);  // both from 1
void Write(std::string_view text);
void WriteLn();
bool KeyPressed();
char ReadKey();
[[noreturn]] void Halt(int exitCode);

}  // namespace intro
