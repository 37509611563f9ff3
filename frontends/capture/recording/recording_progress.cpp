/*
 * Rewrites one terminal line in place from the frame count and show seconds its caller passes in.
 * Update decides whether a line is due, Show prints it and marks it shown and open, and Done and
 * Break go by those two marks.
 */
#include "frontends/capture/recording/recording_progress.h"

#include "host/terminal.h"

namespace recording {

namespace {

// A short recording is over before a line would help; after that, a few updates a second.
constexpr std::chrono::seconds kFirstShow{1};
constexpr std::chrono::milliseconds kShowEvery{250};

}  // namespace

RecordingProgress::RecordingProgress(std::FILE* out, const char* programName)
    : out_(out), programName_(programName), terminal_(host::IsTerminal(out)), nextShow_(start_ + kFirstShow) {}

void RecordingProgress::Update(std::int64_t frames, double emulatedSeconds) {
  if (!terminal_) return;
  const Clock::time_point now = Clock::now();
  if (now < nextShow_) return;
  // Counted from this print, not from the missed deadline, so a long gap between calls brings no
  // burst of lines.
  nextShow_ = now + kShowEvery;
  Show(frames, emulatedSeconds);
}

void RecordingProgress::Done(std::int64_t frames, double emulatedSeconds) {
  // When Update never printed there is no line to finish, so a short recording stays silent.
  if (!shown_) return;
  Show(frames, emulatedSeconds);
  Break();
}

void RecordingProgress::Break() {
  if (open_) std::fputc('\n', out_);
  open_ = false;
}

void RecordingProgress::Show(std::int64_t frames, double emulatedSeconds) {
  const double real = std::chrono::duration<double>(Clock::now() - start_).count();
  // 30 s of the show recorded in 10 s prints 3.0x.
  std::fprintf(out_, "\r%s: recorded %lld frames, %.1f s of the show, %.1fx real time ", programName_,
               static_cast<long long>(frames), emulatedSeconds, real > 0 ? emulatedSeconds / real : 0.0);
  std::fflush(out_);
  shown_ = true;
  open_ = true;
}

}  // namespace recording
