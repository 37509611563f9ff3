// One run of the show: a fresh state bound to one machine for as long as this object lives.
// Front ends, tests and the fuzzer each make one per run; at most one is alive at a time.
#pragma once

#include <memory>
#include <string>

#include "pc/machine.h"
#include "data/picture_file.h"
#include "show_state/show_state.h"

namespace intro {

// How a run ended: the program ended with its exit code, a front end, test or fuzzer stopped it
// (pc::Machine::RequestStop) with a reason, or a stretch of the show came back by itself.
struct Outcome {
  enum class Kind : std::uint8_t { kEnded, kStopped, kReturned };
  Kind kind = Kind::kReturned;
  int exitCode = 0;    // the program's, when it ended
  std::string reason;  // the requester's, when stopped

  bool ended() const { return kind == Kind::kEnded; }
  bool stopped() const { return kind == Kind::kStopped; }
  bool operator==(const Outcome&) const = default;
};

// Runs one stretch of the show now bound (a part of the sequence, the frame loop): it ends, is
// stopped, or returns. The fuzzer and the tests play the sequence's parts through this.
Outcome RunStretch(void (*stretch)());

class Show {
 public:
  explicit Show(pc::Machine& machine);
  // A show resumed at the start of the stretch `from` stands in, on a machine put back to that
  // moment (pc::Machine::LoadState).
  Show(pc::Machine& machine, const ShowVariables& from);
  Show(const Show&) = delete;
  Show& operator=(const Show&) = delete;

  // Plays the show from the mode set (or from where it was resumed) until the program ends or the
  // run is stopped.
  Outcome Run();

  ShowState& state() { return *state_; }
  const ShowState& state() const { return *state_; }

 private:
  std::unique_ptr<ShowState> state_;
  StateBinding binding_;
};

}  // namespace intro
