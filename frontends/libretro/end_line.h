// The frontend's log line for how a show ended, where it ended other than as the program meant
// to: the program's exit status and its last output, or a stopped run and the reason it was
// stopped (a stopped run has no status of its own).
#pragma once

#include <optional>
#include <string>

#include "program/show.h"

namespace libretro_core {

// Nothing for a program that ended with status 0.
std::optional<std::string> EndLine(const intro::Outcome& outcome, std::string output);

}  // namespace libretro_core
