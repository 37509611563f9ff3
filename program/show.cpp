#include "program/show.h"

#include "program/show_sequence.h"

namespace intro {

Show::Show(pc::Machine& machine) : state_(std::make_unique<ShowState>(machine)), binding_(*state_) {}

Show::Show(pc::Machine& machine, const ShowVariables& from)
    : state_(std::make_unique<ShowState>(machine, from)), binding_(*state_) {}

// The sequence ends in the closing screen's program end; a program that ran off its end would
// have left with exit code 0.
Outcome Show::Run() {
  Outcome outcome = RunStretch(RunIntro);
  if (outcome.kind == Outcome::Kind::kReturned) outcome = {Outcome::Kind::kEnded, 0, {}};
  return outcome;
}

Outcome RunStretch(void (*stretch)()) {
  try {
    stretch();
  } catch (const pc::ProgramEnd& end) {
    return {Outcome::Kind::kEnded, end.exitCode, {}};
  } catch (const pc::RunStopped& stop) {
    return {Outcome::Kind::kStopped, 0, stop.reason};
  }
  return {};
}

}  // namespace intro
