/*
 * Passes text on to standard output until a write reports EPIPE; from then on each Write returns
 * at once, while any other error throws WriteFailure.
 */
#include "frontends/capture/standard_output.h"

#include <cerrno>

#include "frontends/capture/recording/output_file.h"
#include "host/signals.h"
#include "host/terminal.h"

namespace capture {

StandardOutput::StandardOutput() { host::IgnoreBrokenPipe(); }

void StandardOutput::Write(std::string_view text) {
  if (readerGone_) return;
  const int error = host::WriteToStandardOutput(text);
  if (error == EPIPE) {
    readerGone_ = true;
  } else if (error != 0) {
    throw WriteFailure("standard output", error);
  }
}

}  // namespace capture
