#include "show_state/show_state.h"

namespace intro {

ShowState* detail::boundState = nullptr;

// A programming error of a front end, a test or the fuzzer, not a state of the show: the machine
// ends the program with a line that says so, in every build type, rather than leaving it undefined.
void detail::NoStateBound() { Machine::Misuse("a show routine ran with no show playing"); }

void EnterStretch(Stretch stretch) {
  ShowState& s = State();
  s.stretch = stretch;
  s.machine.NoteResumePoint();
}

StateBinding::StateBinding(ShowState& state) {
  if (detail::boundState != nullptr) Machine::Misuse("a second show was started while one is playing");
  detail::boundState = &state;
}

StateBinding::~StateBinding() { detail::boundState = nullptr; }

}  // namespace intro
