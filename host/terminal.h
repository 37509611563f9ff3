// Whether an output stream is a terminal: the closing screen is drawn in colour there, and the
// recorder's progress line is shown only there. And the standard streams as bytes.
#pragma once

#include <cstdio>
#include <string_view>

namespace host {

bool IsTerminal(std::FILE* stream);

// A terminal that can take colour and cursor codes: any but one that says it is dumb (TERM=dumb,
// as editors' shells and some consoles set it), which shows the codes as text.
bool TakesColourCodes(std::FILE* stream);

// Standard output and error take bytes as they are: Windows' C library would otherwise turn
// each "\n" into "\r\n" (and the show writes "\r\n" itself, as DOS did); a console takes a bare
// "\n" as a new line all the same. Nothing elsewhere.
void BinaryStandardStreams();

// Opens each of the standard streams 0-2 that the program was started without (a shell's ">&-")
// on the null device, before anything else is opened: otherwise the first file the program opens
// takes that number, and what is written to standard output lands in it (a trace file, a
// recording). Nothing on Windows, whose files have no such numbers.
void OpenClosedStandardStreams();

// Writes all of `text` to standard output at once, past C's buffers, going on after a write a
// signal interrupted. Returns 0, or the errno of the write that failed: EPIPE when the reader has
// gone (a broken pipe the program ignores, signals.h).
int WriteToStandardOutput(std::string_view text);

}  // namespace host
