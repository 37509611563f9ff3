// What the portable part of terminal.h needs of each system (terminal_<system>.cpp).
#pragma once

#include <string_view>

namespace host {

// One write of standard output, of at most the text, past C's buffers: how much it took, or -1
// with errno set.
long WriteSomeToStandardOutput(std::string_view text);

}  // namespace host
