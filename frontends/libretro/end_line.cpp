/*
 * Turns a show's outcome into one log message: a program's own end is tested first, then a stop,
 * and whatever is neither gets the last line.
 */
#include "frontends/libretro/end_line.h"

namespace libretro_core {

// By value, so the trimming below leaves the caller's text whole.
std::optional<std::string> EndLine(const intro::Outcome& outcome, std::string output) {
  if (outcome.ended()) {
    if (outcome.exitCode == 0) return std::nullopt;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    std::string line = "the show ended with status " + std::to_string(outcome.exitCode);
    // Output of line breaks alone is empty by now and adds nothing; breaks inside the text stay.
    return output.empty() ? line : line + "; its output: " + output;
  }
  if (outcome.stopped()) {
    return outcome.reason.empty() ? "the show was stopped, for no reason given"
                                  : "the show was stopped; the reason: " + outcome.reason;
  }
  return "the show's program returned without ending";
}

}  // namespace libretro_core
