/*
 * Writes text out until the system has taken it all, and judges whether a stream can show colour
 * codes.
 */
#include "host/terminal.h"

#include <cerrno>
#include <cstdlib>

#include "host/terminal_system.h"

namespace host {

int WriteToStandardOutput(std::string_view text) {
  while (!text.empty()) {
    const long n = WriteSomeToStandardOutput(text);
    if (n >= 0) {
      // A write may take only part: 4 of 10 bytes leaves 6 for the next round.
      text.remove_prefix(static_cast<std::size_t>(n));
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

bool TakesColourCodes(std::FILE* stream) {
  const char* term = std::getenv("TERM");
  return IsTerminal(stream) && (term == nullptr || std::string_view(term) != "dumb");
}

}  // namespace host
