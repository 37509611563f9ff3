// A capture run: the show on the emulated clock with no window, keys applied and dumps taken as
// retrace waits return, stopped after the last wait it may make.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "program/show.h"
#include "frontends/capture/capture_options.h"
#include "frontends/capture/recording/output_file.h"
#include "frontends/capture/recording/recorder.h"
#include "frontends/capture/standard_output.h"
#include "pc/machine.h"

namespace capture {

class CaptureSession : public pc::MachineObserver {
 public:
  // Opens the trace and the recording; a recording that cannot be written throws
  // recording::RecordingError before the show starts. The show opens its files from `files`;
  // the recording's closing screen takes its font from the data folders of the program `argv0`.
  CaptureSession(const CaptureOptions& options, std::shared_ptr<const pc::HostFiles> files, const char* argv0);
  // Plays the show and writes the end files; returns the exit status. A write that fails is
  // named on standard error at once and stops the show at its next observable point, and the end
  // files are still tried. A stop signal (stop_signals.h) stops the show at the next retrace and
  // the recording's closing screen at its next frame; then the trace and the recording still in
  // progress are given up, no end file is written, and the caller ends by the signal.
  int Run();

  void RetraceBegins(pc::Machine& machine, std::int64_t refresh) override;
  void RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) override;
  void StandardOutput(std::string_view text) override;

 private:
  void Report(const std::exception& failure);
  // A write that failed inside the show: told at once, and the run stopped at its next
  // observable point.
  void StopForFailure(const std::exception& failure);
  // A line of the tool's own on standard error, after the progress line has been ended.
  void Say(const std::string& line);
  // The recording's closing screen, when it is due: the machine's text screen and cursor as the
  // show left them, in the VGA font. Without the font the recording ends with the graphics, and
  // one line says why.
  void RecordClosingScreen();
  // Gives up the files in progress after a stop signal, and says what is left.
  void Abandon();

  const CaptureOptions& options_;
  const char* argv0_;
  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<OutputFile> trace_;
  std::unique_ptr<recording::Recorder> recorder_;
  capture::StandardOutput stdout_;
  std::vector<std::string> finished_;  // the trace and the recording once under their final names
  bool writeFailed_ = false;
  std::uint64_t wait_ = 0;  // the last retrace wait that returned
};

}  // namespace capture
