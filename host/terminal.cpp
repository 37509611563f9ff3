#include "host/terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace host {

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

bool TakesColourCodes(std::FILE* stream) {
  const char* term = std::getenv("TERM");
  return IsTerminal(stream) && (term == nullptr || std::string_view(term) != "dumb");
}

}  // namespace host
