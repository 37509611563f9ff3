// The program's own file, as the system names it: where an installed program finds what was
// installed beside it.
#pragma once

#include <filesystem>

namespace host {

// The running program's path; `argv0` is used only where the system cannot say.
std::filesystem::path ProgramFile(const char* argv0);

}  // namespace host
