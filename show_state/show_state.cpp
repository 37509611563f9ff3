#include "show_state/show_state.h"

#include <cstdio>
#include <cstdlib>

namespace intro {

ShowState* detail::boundState = nullptr;

namespace {

// A programming error of a front end, a test or the fuzzer, not a state of the show: it ends the
// program with a line that says so, in every build type, rather than leaving it undefined.
[[noreturn]] void Misuse(const char* what) {
  std::fputs("internal error: ", stderr);
  std::fputs(what, stderr);
  std::fputs("\n", stderr);
  std::abort();
}

}  // namespace

void detail::NoStateBound() { Misuse("a show routine ran with no show playing"); }

void EnterStretch(Stretch stretch) {
  ShowState& s = State();
  s.stretch = stretch;
  s.machine.NoteResumePoint();
}

StateBinding::StateBinding(ShowState& state) : state_(state) {
  if (detail::boundState != nullptr) Misuse("a second show was started while one is playing");
  detail::boundState = &state;
}

StateBinding::~StateBinding() {
  if (detail::boundState == &state_) detail::boundState = nullptr;
}

BindingSetAside::BindingSetAside() : aside_(detail::boundState) { detail::boundState = nullptr; }

BindingSetAside::~BindingSetAside() {
  if (kept_) return;
  if (detail::boundState != nullptr) Misuse("a show set aside was bound again over another");
  detail::boundState = aside_;
}

}  // namespace intro
