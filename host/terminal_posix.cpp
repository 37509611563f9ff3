#include "host/terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "host/terminal_system.h"

namespace host {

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

long WriteSomeToStandardOutput(std::string_view text) { return ::write(STDOUT_FILENO, text.data(), text.size()); }

}  // namespace host
