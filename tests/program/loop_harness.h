// Runs the frame loop on a prepared machine, with key events applied as given waits return and a
// snapshot of the show's state taken at every wait.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "program/frame_loop.h"
#include "program/show.h"
#include "show_state/show_state.h"
#include "effects/band_cycling.h"
#include "effects/dot_logo.h"
#include "effects/scroller.h"
#include "effects/starfield.h"
#include "pc/machine.h"

namespace testing_support {

struct LoopSnapshot {
  intro::ScrollerState scroller;
  std::int16_t firstDotX = 0;
  int keystrokesWaiting = 0;
};

class LoopHarness : public pc::MachineObserver {
 public:
  explicit LoopHarness(pc::Machine& machine) : machine_(machine) { machine.SetObserver(this); }
  ~LoopHarness() override { machine_.SetObserver(nullptr); }

  void At(std::uint64_t wait, pc::KeyEvent e) { keys_.emplace(wait, e); }
  void StopAfter(std::uint64_t wait) { stopAfter_ = wait; }

  // Plays the loop: it returns after ESC, the program ends (a break), or StopAfter stops it.
  intro::Outcome Run() { return intro::RunStretch(intro::RunFrameLoop); }

  void RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) override {
    const auto [first, last] = keys_.equal_range(wait);
    for (auto it = first; it != last; ++it) machine.ApplyKeyEvent(it->second);
    snapshots.push_back(
        {intro::State().scroller, intro::State().DotTable[1].x, machine.keyboard().KeystrokesWaiting()});
    if (stopAfter_ && wait >= *stopAfter_) machine.RequestStop("still running");
  }

  std::vector<LoopSnapshot> snapshots;  // [k - 1] is taken when frame k's wait returns

 private:
  pc::Machine& machine_;
  std::multimap<std::uint64_t, pc::KeyEvent> keys_;
  std::optional<std::uint64_t> stopAfter_;
};

}  // namespace testing_support
