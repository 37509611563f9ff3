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

StateBinding::StateBinding(ShowState& state) {
  if (detail::boundState != nullptr) Misuse("a second show was started while one is playing");
  detail::boundState = &state;
}

StateBinding::~StateBinding() { detail::boundState = nullptr; }

}  // namespace intro
