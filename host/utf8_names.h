// Names as UTF-8, the same on every system. On Linux a name is its bytes. On Windows the
// command line is UTF-16 and a path's characters are wchar_t, while a narrow string is taken in
// the C run time's "C" locale, byte for character, so that "βeta" typed in a console would reach
// a path as "ßeta" (after the ANSI code page's best fit) or as two Latin-1 characters: the
// command line is read as UTF-16 and handed on as UTF-8, and names go between UTF-8 and paths
// only through these.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host {

std::filesystem::path PathFromUtf8(const std::string& name);
std::string Utf8Name(const std::filesystem::path& path);

// An environment variable's value in UTF-8, or nothing where it is not set. On Windows it is
// read as UTF-16: the narrow copy getenv gives holds the ANSI code page's best fit of a name
// such as a user folder C:\Users\Łukasz.
std::optional<std::string> Utf8Environment(const char* name);

// The program's arguments in UTF-8: `argv` itself on Linux, the command line as Windows holds
// it (GetCommandLineW) on Windows.
class Utf8Arguments {
 public:
  Utf8Arguments(int argc, char** argv);
  int Count() const { return static_cast<int>(pointers_.size()) - 1; }
  char** Values() { return pointers_.data(); }

 private:
  std::vector<std::string> arguments_;
  std::vector<char*> pointers_;  // into arguments_, then nullptr, as argv is
};

}  // namespace host
