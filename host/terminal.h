// Whether an output stream is a terminal: the closing screen is drawn in colour there, and the
// recorder's progress line is shown only there.
#pragma once

#include <cstdio>

namespace host {

bool IsTerminal(std::FILE* stream);

}  // namespace host
