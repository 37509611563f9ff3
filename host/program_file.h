// The program's own file, as the system names it: where an installed program finds what was
// installed beside it.
#pragma once

#include <filesystem>

namespace host {

// The running program's path; `argv0` is used only where the system cannot say.
std::filesystem::path ProgramFile(const char* argv0);

// The file of the shared library this code is linked into (a libretro core), as the system names
// it; the program's file where it is linked into a program; empty where the system cannot say.
std::filesystem::path LibraryFile();

}  // namespace host
