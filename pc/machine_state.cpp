// The machine written out at a resume point and read back into a fresh one (a saved state).
#include <string>

#include "pc/machine.h"

namespace pc {

bool Machine::Resumable() const {
  return files_.OpenFiles() == 0 && !heap_.Holds() && queuedKeys_.empty() && stdout_.empty() &&
         request_ == Request::kNone;
}

void Machine::SaveState(StateWriter& out) const {
  out.Signed(clock_.Now(), 8);
  out.Signed(startSinceMidnight_, 8);
  out.Signed(nextRetrace_, 8);
  out.Number(waits_, 8);
  vga_.Save(out);
  dac_.Save(out);
  console_.Save(out);
}

void Machine::LoadState(StateReader& in) {
  const Nanoseconds now = in.Signed(8, 0, Clock::kLatestRestart, "the clock");
  const Nanoseconds sinceMidnight = in.Signed(8, 0, kDay - 1, "the time of day the clock started at");
  const std::int64_t nextRetrace = in.Signed(8, 0, Clock::kLatestRestartRefresh, "the next retrace");
  const std::uint64_t waits = in.Number(8, 0, UINT64_MAX, "the count of retrace waits");
  // The retraces announced so far are exactly those that began by now.
  if (in.ok() &&
      (now >= Clock::RetraceStart(nextRetrace) || (nextRetrace > 0 && now < Clock::RetraceStart(nextRetrace - 1)))) {
    in.Fail("the next retrace (" + std::to_string(nextRetrace) + ") is not the clock's");
  }
  // Each device reads into itself only what passed; the machine is kept only when all did.
  vga_.Load(in);
  dac_.Load(in);
  console_.Load(in);
  if (!in.ok()) return;
  clock_.Restart(now);
  startSinceMidnight_ = sinceMidnight;
  nextRetrace_ = nextRetrace;
  nextRetraceAt_ = Clock::RetraceStart(nextRetrace);
  waits_ = waits;
}

}  // namespace pc
