// The window program reads no command line, as the original read none: only --help and
// --version are answered, as users expect of any program, and every other argument is ignored.
#pragma once

#include <optional>
#include <string>

namespace window {

// The text to print and exit 0 with, for the first --help or --version among the arguments.
std::optional<std::string> InfoRequested(int argc, const char* const* argv);

}  // namespace window
