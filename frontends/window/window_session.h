// The window's side of the show: it holds the show to real time at every retrace and keyboard
// look, presents each displayed frame, and turns the window's events into the machine's keys.
// Everything runs in the show's thread, inside the machine's observer calls, so ending the show
// (window closed, Ctrl-C in the terminal) is the console's own break thrown from there.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "frontends/window/event_source.h"
#include "frontends/common/real_time_map.h"
#include "frontends/window/sdl_keys.h"
#include "frontends/window/window_presenter.h"
#include "pc/machine.h"

namespace window {

// Ctrl-C in the terminal (SIGINT) only sets a flag and wakes the sleeping show; the session acts
// on it at its next look.
void InstallInterruptHandler();

class WindowSession : public pc::MachineObserver {
 public:
  WindowSession(WindowPresenter& presenter, EventSource events);
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;
  ~WindowSession() override;

  void RetraceBegins(pc::Machine& machine) override;
  void KeyboardPolled(pc::Machine& machine) override;
  void StandardOutput(std::string_view text) override;

 private:
  void CatchUp(pc::Machine& machine);
  void PumpEvents(pc::Machine& machine);
  void HandleEvent(pc::Machine& machine, const SDL_Event& event);
  void QueueKey(pc::Machine& machine, Uint32 timestamp, const pc::KeyEvent& key);
  void EndIfAsked(pc::Machine& machine);
  void LogFrame(std::int64_t retrace, bool presented, pc::Nanoseconds late);

  WindowPresenter& presenter_;
  EventSource events_;
  KeyTranslator keys_;
  frontend::RealTimeMap time_;
  std::int64_t nextRetrace_ = 0;  // the machine's count: retrace n begins at Clock::RetraceStart(n)
  pc::Nanoseconds lastKeyAt_ = 0;
  pc::Nanoseconds lastPump_ = 0;     // real time
  pc::Nanoseconds lastSdlPump_ = 0;  // real time: the last look that asked SDL for events
  pc::Nanoseconds pumpedUpTo_ = 0;   // the same in emulated time: events up to here are queued
  bool closeAsked_ = false;
  // With INTRO_FRAME_LOG set, one line per retrace: when it was presented against when it began.
  std::FILE* frameLog_ = nullptr;
  pc::Nanoseconds worstLate_ = 0;
  std::int64_t presented_ = 0;
  std::int64_t skipped_ = 0;
};

}  // namespace window
