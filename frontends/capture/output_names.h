// Before the show: the names a run is to write, checked against the system and against each
// other, so that no run plays for minutes to find at the end that a file cannot be had.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "frontends/capture/capture_options.h"

namespace capture {

// The line that refuses the command line's output names (status 2), if they must be refused:
// a name too long for the system, a name whose links lead round in a loop, or two outputs that
// would be one file (the trace and the recording, either and an end file or a dump in the output
// folder).
std::optional<std::string> RefusedOutputNames(const CaptureOptions& options);

// The output folder, made if it is not there and checked: files can be made in it and no folder
// stands at an end file's name; throws WriteFailure. The folders it made are removed again (if
// still empty) when it fails, and when it is let go before Keep: a run refused before the show
// leaves no folder behind.
class PreparedOutputFolder {
 public:
  explicit PreparedOutputFolder(const std::filesystem::path& folder);
  ~PreparedOutputFolder();
  PreparedOutputFolder(const PreparedOutputFolder&) = delete;
  PreparedOutputFolder& operator=(const PreparedOutputFolder&) = delete;

  // The show starts: what it writes there stays.
  void Keep() { outermostMade_.clear(); }

 private:
  void RemoveMade();

  std::filesystem::path folder_;
  std::filesystem::path outermostMade_;  // empty when the folder was there
};

}  // namespace capture
