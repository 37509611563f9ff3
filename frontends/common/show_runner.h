// Runs the show on a machine and turns the way it ended into a process exit status.
#pragma once

#include "pc/machine.h"

namespace frontend {

// Binds `machine`, plays the show and returns its exit code. Exceptions other than the
// program's own end (a front end stopping the show) pass through.
int RunShow(pc::Machine& machine);

}  // namespace frontend
