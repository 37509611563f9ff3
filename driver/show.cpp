/*
 * Runs the intro, returning 0 when it finishes or the exit code carried by a ProgramEnd.
 */
#include "driver/show.h"

#include "driver/show_sequence.h"

namespace intro {

Show::Show(pc::Machine& machine) : state_(std::make_unique<ShowState>(machine)), binding_(*state_) {}

int Show::Run() {
  try {
    RunIntro();
  } catch (const pc::ProgramEnd& end) {
    return end.exitCode;
  }
  return 0;
}

}  // namespace intro
