// The show's standard output passed on to the tool's own. A reader that has gone away (a closed
// pipe) is no failure: the show goes on, its status stands and stdout.txt still gets every
// byte. Any other failure to write is reported as a failed file.
#pragma once

#include <string_view>

namespace capture {

class StandardOutput {
 public:
  // The process must not die of a closed pipe; the writes see EPIPE instead.
  StandardOutput();
  void Write(std::string_view text);

 private:
  bool readerGone_ = false;
};

}  // namespace capture
