// The machine written out at a resume point and read back into a fresh one (a saved state).
#include <string>

#include "pc/machine.h"

namespace pc {

// A saved state holds only the clock and its counters, the VGA card, the DAC and the console. Open
// files, heap blocks, queued keys, buffered output or a pending request would be lost, so each of
// them must be absent.
bool Machine::Resumable() const {
  return files_.OpenFiles() == 0 && !heap_.Holds() && queuedKeys_.empty() && stdout_.empty() &&
         request_ == Request::kNone;
}

// The order of the calls here is the byte order of the state, shared by layout, saving and
// loading. The counters travel in `c`, so loading can hold them back until everything has passed.
template <typename Io, typename Self, typename CountsOf>
void Machine::Fields(Io& io, Self& machine, CountsOf& c) {
  io.Field(c.now, 8, "the clock", 0, Clock::kLatestRestart);
  io.Field(c.sinceMidnight, 8, "the time of day the clock started at", 0, kDay - 1);
  io.Field(c.nextRetrace, 8, "the next retrace", 0, Clock::kLatestRestartRefresh);
  io.Field(c.waits, 8, "the count of retrace waits");
  // The retraces announced so far are exactly those that began by now.
  io.Check(c.now < Clock::RetraceStart(c.nextRetrace) &&
               (c.nextRetrace == 0 || c.now >= Clock::RetraceStart(c.nextRetrace - 1)),
           [&] { return "the next retrace (" + std::to_string(c.nextRetrace) + ") is not the clock's"; });
  Vga::Fields(io, machine.vga_);
  Dac::Fields(io, machine.dac_);
  Console::Fields(io, machine.console_);
}

void Machine::StateLayout(FieldsLayout& layout) const {
  const Counts counts{clock_.Now(), startSinceMidnight_, nextRetrace_, waits_};
  Fields(layout, *this, counts);
}

void Machine::SaveState(StateWriter& out) const {
  const Counts counts{clock_.Now(), startSinceMidnight_, nextRetrace_, waits_};
  FieldsOut io(out);
  Fields(io, *this, counts);
}

void Machine::LoadState(StateReader& in) {
  Counts counts;
  FieldsIn io(in);
  Fields(io, *this, counts);
  // On a fault the clock and counters stay untouched, but devices may already be partly filled, so
  // the machine must be discarded.
  if (!in.ok()) return;
  // Loading fills the window directly, bypassing Write and its change notes.
  vga_.Changes().NoteAll();
  clock_.Restart(counts.now);
  startSinceMidnight_ = counts.sinceMidnight;
  nextRetrace_ = counts.nextRetrace;
  // Derived from the retrace number, so it is not stored.
  nextRetraceAt_ = Clock::RetraceStart(counts.nextRetrace);
  waits_ = counts.waits;
}

}  // namespace pc
