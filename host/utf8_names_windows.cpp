/*
 * Reads the environment and the command line as UTF-16 and converts both to UTF-8 through one
 * helper.
 */
#include "host/utf8_names.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>

#include "host/utf8_names_system.h"

namespace host {

namespace {

std::string Utf8(const wchar_t* text) {
  // With -1 the count includes the closing null: "abc" gives 4, for a string of 3. Empty text
  // gives 1 and a failure 0, and both come back as an empty string.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return {};
  std::string converted(static_cast<std::size_t>(bytes - 1), '\0');
  // The closing null lands on the string's own terminator, where only a null may be written.
  WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), bytes, nullptr, nullptr);
  return converted;
}

}  // namespace

std::optional<std::string> Utf8Environment(const char* name) {
  const std::wstring wide(name, name + std::char_traits<char>::length(name));  // ASCII names only
  const wchar_t* value = _wgetenv(wide.c_str());
  if (value == nullptr) return std::nullopt;
  return Utf8(value);
}

// The command line as Windows holds it (GetCommandLineW), in UTF-16; `argv` where it cannot be read.
std::vector<std::string> SystemArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8(wide[i]));
    // The array and its strings are one block, freed once all are converted.
    LocalFree(wide);
  } else {
    arguments.assign(argv, argv + argc);
  }
  return arguments;
}

}  // namespace host
