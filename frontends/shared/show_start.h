// How every front end starts a run: a fresh machine on the files it is given and the time of day
// it starts at, its observer hung on it, the show played to its outcome, the observer taken off
// again. The native programs find their picture the same way, and say the same line when it is
// nowhere.
#pragma once

#include <memory>

#include "program/show.h"
#include "host/data_files.h"
#include "pc/host_files.h"
#include "pc/machine.h"

namespace frontend {

// On the heap: the machine holds the screen and more, too much for a small stack (the page's).
std::unique_ptr<pc::Machine> MakeMachine(std::shared_ptr<const pc::HostFiles> files, pc::TimeOfDay startTime);

// Plays one show on `machine` with `observer` hearing it: a new one, or one resumed at the start of
// the stretch `resumeFrom` stands in, on a machine put back to that moment.
intro::Outcome PlayShow(pc::Machine& machine, pc::MachineObserver& observer,
                        const intro::ShowVariables* resumeFrom = nullptr);

// The native programs' picture: looked for in the current folder, beside the program and in the
// data folder, and the host's files of the first folder that holds it (of the current folder
// when none does, where the show then meets "file not found" as on the PC).
struct NativePicture {
  host::DataFileSearch search;
  std::shared_ptr<const pc::HostFiles> files;
};
NativePicture FindNativePicture(const char* argv0);

}  // namespace frontend
