// The show for a host that owns the loop and asks for one refresh at a time (a libretro frontend
// calls retro_run once a frame and expects it back): the host says how far to run, the show runs
// there and stands still, and the host reads what the monitor showed.
//
// The show is a period program with a loop of its own, which never gives its control back until
// it ends. So it runs on a thread of its own and hands over at each retrace the host asked for:
// there the show's thread waits, the host's thread runs, and the two never run at once. Every
// refresh in between runs at the machine's full speed, without a hand-over.
//
// At every resume point of the program the show keeps a copy of itself (ShowCheckpoint): a host
// that saves the show saves that, and a show resumed from it and run to the same refresh is the
// show as it was.
//
// Refresh numbers are the display's, from 0 (MachineObserver::RetraceBegins): refresh k's image
// is the one that frame k of a lossless recording of the same show holds.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "program/show.h"
#include "frontends/shared/monitor_image.h"
#include "frontends/libretro/show_checkpoint.h"
#include "pc/host_files.h"
#include "pc/machine.h"

namespace libretro_core {

class SteppedShow {
 public:
  // Nothing runs until the first RunUntil.
  SteppedShow(std::shared_ptr<const pc::HostFiles> files, pc::TimeOfDay startTime);
  // The show `from` was taken of, as it stood at `refresh`: resumed at the point it was taken
  // at and run on to that refresh, each key of from.keysSince handed at the refresh it came at
  // (a saved state's show put back). Null, with `why` said, when the machine's bytes are not a
  // machine's, or when the show does not reach `refresh` within the stretch it resumed in: it
  // ends first, or it comes to its next resume point first (then the checkpoint is none of the
  // show at `refresh`), where the replay stops. Another show may stand still meanwhile (the
  // host's own, between two hand-overs): it is bound again when this one fails, and it is to be
  // ended without running again when this one is returned, which is then the bound one.
  static std::unique_ptr<SteppedShow> Resume(std::shared_ptr<const pc::HostFiles> files, const ShowCheckpoint& from,
                                             std::int64_t refresh, std::string& why);
  // A show still running is stopped at its retrace and its thread waited for.
  ~SteppedShow();
  SteppedShow(const SteppedShow&) = delete;
  SteppedShow& operator=(const SteppedShow&) = delete;

  // Applies `keys` at the moment the show stands at now (before the first refresh: as it starts),
  // then runs it until refresh `refresh` has begun; a refresh that has begun already runs
  // nothing more. False when the program ended first; then outcome() says how, and the machine
  // stays as the program left it.
  bool RunUntil(std::int64_t refresh, const std::vector<pc::KeyEvent>& keys = {});

  // What the monitor showed at the last refresh the host asked for (blank before the first).
  const frontend::MonitorImage& image() const { return image_; }
  // The last refresh that began, -1 before the first.
  std::int64_t refresh() const { return refresh_; }
  // Set once the program has ended (or its run failed).
  const std::optional<intro::Outcome>& outcome() const { return outcome_; }
  // Between calls of RunUntil, the show stands still: its machine may be looked at.
  const pc::Machine& machine() const { return *machine_; }
  // The show as it stood at the last resume point, and the keys handed to it since.
  const ShowCheckpoint& checkpoint() const { return checkpoint_; }

 private:
  explicit SteppedShow(std::unique_ptr<pc::Machine> machine);
  class HandOver;
  void Play();
  void WaitForShow(std::unique_lock<std::mutex>& lock);

  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<HandOver> handOver_;
  frontend::MonitorImage image_;
  std::int64_t refresh_ = -1;
  std::optional<intro::Outcome> outcome_;
  ShowCheckpoint checkpoint_;  // the show's thread writes it, the host reads it between turns
  std::optional<intro::ShowVariables> resumeFrom_;
  bool replaying_ = false;  // a resumed show run on to its refresh (the show's thread reads it)
  int resumePointsInReplay_ = 0;

  // Shared by the two threads, under mutex_.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::int64_t target_ = -1;        // the refresh the host asked for
  bool showHasTurn_ = false;        // the show runs; the host waits
  bool closing_ = false;            // the host is going: the show stops at its next retrace
  std::vector<pc::KeyEvent> keys_;  // to apply as the show takes its turn
  std::thread thread_;
};

}  // namespace libretro_core
