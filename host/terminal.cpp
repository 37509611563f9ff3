#include "host/terminal.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace host {

#ifdef _WIN32

bool IsTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

void BinaryStandardStreams() {
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void OpenClosedStandardStreams() {}

namespace {

// One write of standard output, of at most the text: how much it took, or -1 with errno set.
long WriteSome(std::string_view text) {
  return _write(1, text.data(), static_cast<unsigned>(std::min<std::size_t>(text.size(), 1U << 30)));
}

}  // namespace

#else

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

void BinaryStandardStreams() {}

void OpenClosedStandardStreams() {
  for (int stream = 0; stream <= 2; ++stream) {
    if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is the one closed: open gives exactly it.
    const int opened = open("/dev/null", stream == 0 ? O_RDONLY : O_WRONLY);
    if (opened != -1 && opened != stream) close(opened);
  }
}

namespace {

long WriteSome(std::string_view text) { return ::write(STDOUT_FILENO, text.data(), text.size()); }

}  // namespace

#endif

int WriteToStandardOutput(std::string_view text) {
  while (!text.empty()) {
    const long n = WriteSome(text);
    if (n >= 0) {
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
