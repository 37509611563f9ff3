// FFmpeg's calls report failure as a negative error code; the recorder turns each into an
// exception that says which step failed and why, so no failure goes unnoticed.
#pragma once

#include <stdexcept>
#include <string>

namespace recording {

// A recording that cannot go on: the file could not be written, or FFmpeg refused a step.
struct RecordingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// FFmpeg's own words for an error code.
std::string AvErrorText(int code);

// Returns `result` if it is not negative; otherwise throws "`what`: reason".
int AvCheck(int result, const std::string& what);

}  // namespace recording
