/*
 * Builds the machine, plays a show on it with an observer attached, and finds the picture file for
 * the native programs. PlayShow ties the observer to a scope, so it is attached before the show is
 * built and detached after Run ends.
 */
#include "frontends/shared/show_start.h"

#include "program/show.h"
#include "host/disk_files.h"

namespace frontend {

std::unique_ptr<pc::Machine> MakeMachine(std::shared_ptr<const pc::HostFiles> files, pc::TimeOfDay startTime) {
  return std::make_unique<pc::Machine>(std::move(files), pc::MachineConfig{.startTime = startTime});
}

namespace {

// The observer hangs on the machine for as long as this lives, however the show ends.
class ObserverHung {
 public:
  // Keeps only a reference, so the machine must outlive this object.
  ObserverHung(pc::Machine& machine, pc::MachineObserver& observer) : machine_(machine) {
    machine_.SetObserver(&observer);
  }
  ~ObserverHung() { machine_.SetObserver(nullptr); }
  ObserverHung(const ObserverHung&) = delete;
  ObserverHung& operator=(const ObserverHung&) = delete;

 private:
  pc::Machine& machine_;
};

}  // namespace

intro::Outcome PlayShow(pc::Machine& machine, pc::MachineObserver& observer, const intro::ShowVariables* resumeFrom) {
  const ObserverHung hung(machine, observer);
  return resumeFrom ? intro::Show(machine, *resumeFrom).Run() : intro::Show(machine).Run();
}

NativePicture FindNativePicture(const char* argv0) {
  host::DataFileSearch search = host::LookForDataFile(intro::PictureFile, argv0);
  // The folder is read here, before the return moves search away.
  auto files = std::make_shared<host::DiskFiles>(search.found.value_or(""));
  return {std::move(search), std::move(files)};
}

}  // namespace frontend
