// The window program reads no command line, as the original read none: only --help and
// --version are answered, as users expect of any program, and every other argument is ignored.
#pragma once

#include <optional>
#include <string>

namespace window {

// The text to print and exit 0 with, for the first --help or --version among the arguments.
// Once it has answered, the program's exit checks that standard output took the text: if not
// (a full disk), it says so on standard error and the exit status is 1.
std::optional<std::string> InfoRequested(int argc, const char* const* argv);

}  // namespace window
