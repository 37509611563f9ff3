// The line a long recording keeps up to date on a terminal: frames written, seconds of the show
// recorded and how much faster than real time it goes. Nothing when standard error is not a
// terminal, so logs and tests stay clean.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace recording {

class RecordingProgress {
 public:
  // Shows itself on `out` only if `out` is a terminal, each line starting with `programName`.
  RecordingProgress(std::FILE* out, const char* programName);
  void Update(std::int64_t frames, double emulatedSeconds);
  // The last figures, and the end of the line, if a line was shown.
  void Done(std::int64_t frames, double emulatedSeconds);
  // Ends the line now, so that a line of the tool's own (a failure, a stop) starts on its own.
  void Break();

 private:
  void Show(std::int64_t frames, double emulatedSeconds);

  using Clock = std::chrono::steady_clock;
  std::FILE* out_ = nullptr;
  const char* programName_ = "";
  bool terminal_ = false;
  bool shown_ = false;
  bool open_ = false;  // the line shown has no end yet
  Clock::time_point start_ = Clock::now();
  Clock::time_point nextShow_;
};

}  // namespace recording
