// What the portable part of utf8_names.h needs of each system (utf8_names_<system>.cpp).
#pragma once

#include <string>
#include <vector>

namespace host {

// The program's arguments in UTF-8, the program's name first: `argv` itself where it is UTF-8
// already, the command line as the system holds it where it is not.
std::vector<std::string> SystemArguments(int argc, char** argv);

}  // namespace host
