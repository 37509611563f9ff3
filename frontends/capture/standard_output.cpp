#include "frontends/capture/standard_output.h"

#include <unistd.h>

#include <cerrno>

#include "frontends/capture/recording/output_file.h"
#include "host/signals.h"

namespace capture {

StandardOutput::StandardOutput() { host::IgnoreBrokenPipe(); }

void StandardOutput::Write(std::string_view text) {
  while (!text.empty() && !readerGone_) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
    if (n >= 0) {
      text.remove_prefix(static_cast<std::size_t>(n));
    } else if (errno == EPIPE) {
      readerGone_ = true;
    } else if (errno != EINTR) {
      throw WriteFailure("standard output", errno);
    }
  }
}

}  // namespace capture
