/*
 * Binds the machine before the show starts; a ProgramEnd gives its exit code, a plain return 0.
 */
#include "frontends/common/show_runner.h"

#include "display/hardware.h"
#include "driver/show_sequence.h"

namespace frontend {

int RunShow(pc::Machine& machine) {
  intro::BindMachine(machine);
  try {
    intro::RunIntro();
  } catch (const pc::ProgramEnd& end) {
    return end.exitCode;
  }
  return 0;
}

}  // namespace frontend
