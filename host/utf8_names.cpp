/*
 * Carries names between UTF-8 and paths by way of char8_t strings, which std::filesystem reads as
 * UTF-8 whatever the locale.
 */
#include "host/utf8_names.h"

#include "host/utf8_names_system.h"

namespace host {

std::filesystem::path PathFromUtf8(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string Utf8Name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

Utf8Arguments::Utf8Arguments(int argc, char** argv) : arguments_(SystemArguments(argc, argv)) {
  // Pointers are taken once arguments_ is complete: growing it afterwards could move the strings
  // and leave them dangling.
  for (std::string& argument : arguments_) pointers_.push_back(argument.data());
  pointers_.push_back(nullptr);
}

}  // namespace host
