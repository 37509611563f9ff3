// What the portable part of program_file.h needs of each system (program_file_<system>.cpp).
#pragma once

#include <filesystem>

namespace host {

// The system's own name for the running program's file, or empty where it cannot say.
std::filesystem::path SystemProgramFile();

}  // namespace host
