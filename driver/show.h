// One run of the show: a fresh state bound to one machine for as long as this object lives.
// Front ends, tests and the fuzzer each make one per run; at most one is alive at a time.
#pragma once

#include <memory>

#include "pc/machine.h"
#include "state/show_state.h"

namespace intro {

class Show {
 public:
  explicit Show(pc::Machine& machine);
  Show(const Show&) = delete;
  Show& operator=(const Show&) = delete;

  // Plays the show from the mode set to its end and returns the program's exit code. Anything
  // else that ends it (a front end stopping the run) passes through.
  int Run();

  ShowState& state() { return *state_; }
  const ShowState& state() const { return *state_; }

 private:
  std::unique_ptr<ShowState> state_;
  StateBinding binding_;
};

}  // namespace intro
