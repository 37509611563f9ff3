#include "frontends/libretro/stepped_show.h"

#include <exception>
#include <utility>

#include "frontends/shared/show_start.h"
#include "show_state/show_state.h"

namespace libretro_core {

namespace {

// The reason a resumed show stops with when its replay reaches the next resume point.
constexpr const char* kBeyondItsStretch = "the replay has passed its stretch";

}  // namespace

// The show's side of the hand-over, heard at every retrace on the show's thread.
class SteppedShow::HandOver : public pc::MachineObserver {
 public:
  explicit HandOver(SteppedShow& owner) : owner_(owner) {}

  void RetraceBegins(pc::Machine& machine, std::int64_t refresh) override {
    owner_.refresh_ = refresh;
    // target_ changes only while the show waits for its turn, so the show reads it freely.
    if (refresh < owner_.target_) return;
    owner_.image_.Read(machine.vga(), machine.dac());
    std::unique_lock lock(owner_.mutex_);
    owner_.showHasTurn_ = false;
    owner_.changed_.notify_all();
    owner_.changed_.wait(lock, [this] { return owner_.showHasTurn_; });
    if (owner_.closing_) {
      machine.RequestStop("the host has ended the show");
      return;
    }
    ApplyKeys(machine);
  }

  void ResumePoint(pc::Machine& machine) override {
    // The first is the point the show resumes at, the next lies beyond its stretch.
    if (owner_.replaying_ && ++owner_.resumePointsInReplay_ > 1) {
      machine.RequestStop(kBeyondItsStretch);
      return;
    }
    owner_.checkpoint_.Take(machine, intro::State());
  }

  // Under the lock, on the show's thread.
  void ApplyKeys(pc::Machine& machine) {
    for (const pc::KeyEvent& key : owner_.keys_) {
      machine.ApplyKeyEvent(key);
      owner_.checkpoint_.NoteKey(machine, owner_.refresh_, key);
    }
    owner_.keys_.clear();
  }

 private:
  SteppedShow& owner_;
};

SteppedShow::SteppedShow(std::unique_ptr<pc::Machine> machine)
    : machine_(std::move(machine)), handOver_(std::make_unique<HandOver>(*this)) {}

// A show that has not started stands at its first resume point already: its checkpoint is the
// fresh machine and the fresh show.
SteppedShow::SteppedShow(std::shared_ptr<const pc::HostFiles> files, pc::TimeOfDay startTime)
    : SteppedShow(frontend::MakeMachine(std::move(files), startTime)) {
  checkpoint_.Take(*machine_, intro::ShowVariables{});
}

std::unique_ptr<SteppedShow> SteppedShow::Resume(std::shared_ptr<const pc::HostFiles> files, const ShowCheckpoint& from,
                                                 std::int64_t refresh, std::string& why) {
  // The show bound now (the host's own, standing still between two hand-overs) is set aside while
  // this one runs on to its refresh, and bound again if this one does not get there.
  intro::BindingSetAside aside;
  auto machine = frontend::MakeMachine(std::move(files), {});
  pc::StateReader in(from.machine);
  machine->LoadState(in);
  if (in.ok() && machine->NextRetrace() != from.nextRefresh) in.Fail("the checkpoint's refresh is not its machine's");
  if (!in.ok()) {
    why = in.fault();
    return nullptr;
  }
  machine->keyboard() = from.keyboard;
  std::unique_ptr<SteppedShow> show(new SteppedShow(std::move(machine)));
  show->refresh_ = from.nextRefresh - 1;
  show->resumeFrom_ = from.show;
  show->checkpoint_ = from;
  show->checkpoint_.keysSince.clear();  // handed again as the show is run on to its refresh
  // On to the refresh, each key handed at the refresh it came at.
  show->replaying_ = true;
  std::vector<pc::KeyEvent> keys;
  bool reached = true;
  for (const HandedKey& key : from.keysSince) {
    if (key.refresh > show->refresh()) {
      reached = show->RunUntil(key.refresh, keys);
      if (!reached) break;
      keys.clear();
    }
    keys.push_back(key.key);
  }
  if (reached && refresh > show->refresh()) reached = show->RunUntil(refresh, keys);
  if (!reached) {
    const bool beyond = show->outcome() && show->outcome()->reason == kBeyondItsStretch;
    why = beyond ? "its frame lies beyond its stretch" : "its show ends before the frame it stands at";
    return nullptr;
  }
  show->replaying_ = false;
  aside.Keep();
  return show;
}

SteppedShow::~SteppedShow() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    showHasTurn_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool SteppedShow::RunUntil(std::int64_t refresh, const std::vector<pc::KeyEvent>& keys) {
  std::unique_lock lock(mutex_);
  if (outcome_) return false;
  if (refresh <= refresh_) {
    // The show stands still here already: the keys are applied where it stands, on this thread.
    keys_ = keys;
    handOver_->ApplyKeys(*machine_);
    return true;
  }
  target_ = refresh;
  keys_ = keys;
  showHasTurn_ = true;
  if (thread_.joinable()) {
    changed_.notify_all();
  } else {
    thread_ = std::thread(&SteppedShow::Play, this);
  }
  WaitForShow(lock);
  return !outcome_;
}

void SteppedShow::WaitForShow(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return !showHasTurn_; });
}

// The show's thread: the whole run, to its end. Nothing that goes wrong in it may take the host
// down: a failure of the run ends it as a stop with its reason.
void SteppedShow::Play() {
  {
    std::lock_guard lock(mutex_);
    handOver_->ApplyKeys(*machine_);
  }
  intro::Outcome outcome;
  try {
    outcome = frontend::PlayShow(*machine_, *handOver_, resumeFrom_ ? &*resumeFrom_ : nullptr);
  } catch (const std::exception& failure) {
    outcome = {intro::Outcome::Kind::kStopped, 0, failure.what()};
  } catch (...) {
    outcome = {intro::Outcome::Kind::kStopped, 0, "the run failed"};
  }
  std::lock_guard lock(mutex_);
  outcome_ = std::move(outcome);
  showHasTurn_ = false;
  changed_.notify_all();
}

}  // namespace libretro_core
