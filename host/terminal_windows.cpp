/*
 * Answers for the standard streams through the C run time's file descriptors.
 */
#include "host/terminal.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>

#include "host/terminal_system.h"

namespace host {

bool IsTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

void BinaryStandardStreams() {
  // What is already buffered goes out under the old mode.
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void OpenClosedStandardStreams() {}

long WriteSomeToStandardOutput(std::string_view text) {
  // The count is unsigned and the result an int, so one call takes at most 2^30 bytes and the
  // caller's loop writes the rest.
  return _write(1, text.data(), static_cast<unsigned>(std::min<std::size_t>(text.size(), 1U << 30)));
}

}  // namespace host
