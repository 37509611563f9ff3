#include "host/utf8_names.h"

#include <cstdlib>

#include "host/utf8_names_system.h"

// A name on Linux is its bytes, which are UTF-8 as the user's locale is.
namespace host {

std::optional<std::string> Utf8Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::vector<std::string> SystemArguments(int argc, char** argv) { return {argv, argv + argc}; }

}  // namespace host
