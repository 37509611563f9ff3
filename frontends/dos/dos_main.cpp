// The DOS program's entry, called by the start-up (frontends/dos/startup.S): the real PC as the
// show's machine, the show's state on the stack, bound for the whole run, and the sequence from
// its start. The program ends inside the show (the closing screen, a run-time error, the break)
// through the machine's Halt, which gives the interrupt vectors back; nothing returns here.
#include "dos/dos_machine.h"
#include "program/show_sequence.h"
#include "show_state/show_state.h"

extern "C" [[noreturn]] void DosMain() {
  dos::Machine machine;
  machine.Start();
  intro::ShowState state(machine);
  const intro::StateBinding binding(state);
  intro::RunIntro();
  machine.Halt(0);  // a sequence that ran off its end would have left with exit code 0
}
