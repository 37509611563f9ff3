// Before the show: the names a run is to write, checked against the system and against each
// other, so that no run plays for minutes to find at the end that a file cannot be had.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "frontends/capture/capture_options.h"

namespace capture {

// The line that refuses the command line's output names (status 2), if they must be refused:
// a name too long for the system, or two outputs that would be one file (the trace and the
// recording, either and an end file or a dump in the output folder).
std::optional<std::string> RefusedOutputNames(const CaptureOptions& options);

// Makes the output folder if it is not there and checks that files can be made in it and that
// no folder stands at an end file's name; throws WriteFailure.
void PrepareOutputFolder(const std::filesystem::path& folder);

}  // namespace capture
