// Names in the tool's one-line messages. A name may hold any byte but '/' and NUL, and a newline
// in it would split the line that names it into two.
#pragma once

#include <filesystem>
#include <string>

namespace capture {

// `name` as it is, or, when it holds a control character, in a shell's $'...' quoting (a newline
// as \n, others as \xHH), which a user can paste back into a command line.
std::string ShownName(const std::string& name);
std::string ShownName(const std::filesystem::path& name);

// `name` in '...' as it is, or in $'...' as ShownName gives it.
std::string QuotedName(const std::string& name);

}  // namespace capture
