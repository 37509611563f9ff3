// A capture run: the show on the emulated clock with no window, keys applied and dumps taken as
// retrace waits return, stopped after the last wait it may make.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>

#include "frontends/capture/capture_options.h"
#include "driver/show.h"
#include "pc/machine.h"

namespace capture {

inline constexpr int kStoppedExitStatus = 124;

class CaptureSession : public pc::MachineObserver {
 public:
  // The show's relative file names are opened in `pictureFolder` (empty: the current folder).
  CaptureSession(const CaptureOptions& options, const std::filesystem::path& pictureFolder);
  // Plays the show and writes the end files; returns the exit status.
  int Run();

  void RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) override;
  void StandardOutput(std::string_view text) override;

 private:
  struct Stopped {};

  const CaptureOptions& options_;
  std::unique_ptr<pc::Machine> machine_;
  intro::Show* show_ = nullptr;  // the run in progress, whose state the dumps read
  std::ofstream trace_;
};

}  // namespace capture
