// Whether an output stream is a terminal: the closing screen is drawn in colour there, and the
// recorder's progress line is shown only there. And standard output as bytes.
#pragma once

#include <cstdio>

namespace host {

bool IsTerminal(std::FILE* stream);

// Standard output takes bytes as they are: Windows' C library would otherwise turn each "\n"
// into "\r\n" (and the show writes "\r\n" itself, as DOS did). Nothing elsewhere.
void BinaryStandardOutput();

}  // namespace host
