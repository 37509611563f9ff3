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

StateBinding::StateBinding(ShowState& state) : state_(state) {
  if (detail::boundState != nullptr) Machine::Misuse("a second show was started while one is playing");
  detail::boundState = &state;
}

StateBinding::~StateBinding() {
  if (detail::boundState == &state_) detail::boundState = nullptr;
}

BindingSetAside::BindingSetAside() : aside_(detail::boundState) { detail::boundState = nullptr; }

BindingSetAside::~BindingSetAside() {
  if (kept_) return;
  if (detail::boundState != nullptr) Machine::Misuse("a show set aside was bound again over another");
  detail::boundState = aside_;
}

}  // namespace intro
