// The capture tool's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontends/shared/time_of_day_text.h"
#include "frontends/capture/recording/recorder.h"
#include "pc/dos.h"
#include "pc/machine.h"

namespace capture {

struct WaitRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

struct CaptureOptions {
  std::optional<pc::TimeOfDay> startTime;           // the host's time when absent
  std::multimap<std::uint64_t, pc::KeyEvent> keys;  // by the wait after which they apply
  std::uint64_t until = 100000;
  std::vector<WaitRange> dumps;
  std::optional<std::filesystem::path> traceFile;
  std::filesystem::path outDir = ".";
  std::optional<recording::RecordingRequest> record;

  bool DumpsAt(std::uint64_t wait) const;
};

// Parses argv. On a bad command line prints the problem and a usage line and returns the exit
// status to leave with (2) in `exitStatus`; --help and --version print to standard output and
// leave with 0.
std::optional<CaptureOptions> ParseCaptureOptions(int argc, char** argv, int& exitStatus);

// The pieces of the command line, for tests.
using frontend::ParseTimeOfDay;
std::optional<std::vector<WaitRange>> ParseWaitList(const std::string& text);
// "N:EVENT" into the wait number and one or two key events.
bool ParseKeyOption(const std::string& text, std::multimap<std::uint64_t, pc::KeyEvent>& into);
// "WxH" for --record-size.
std::optional<recording::FrameSize> ParseFrameSize(const std::string& text);

}  // namespace capture
