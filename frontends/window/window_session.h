// The window's side of the show: it holds the show to real time at every retrace and keyboard
// look, presents each displayed frame, and turns the window's events into the machine's keys.
// Everything runs in the show's thread, inside the machine's observer calls, so ending the show
// (window closed, Ctrl-C in the terminal, SIGTERM or SIGHUP) is the console's own break, asked of
// the machine from there.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "frontends/shared/frame_pacer.h"
#include "frontends/shared/key_clock.h"
#include "frontends/window/look_choice.h"
#include "frontends/window/sdl_keys.h"
#include "frontends/window/window_presenter.h"
#include "pc/machine.h"

namespace window {

// Asks the show to end as a closed window does: SDL's quit event, from any thread.
void AskToQuit();

class WindowSession : public pc::MachineObserver {
 public:
  WindowSession(WindowPresenter& presenter, LookMemory& looks);
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;
  ~WindowSession() override;

  void RetraceBegins(pc::Machine& machine, std::int64_t refresh) override;
  void RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) override;
  void KeyboardPolled(pc::Machine& machine) override;
  void StandardOutput(std::string_view text) override;
  // The error of the first of the show's writes to standard output that failed, or 0.
  int OutputError() const { return outputError_; }

 private:
  void CatchUp(pc::Machine& machine);
  void WaitForEvents(pc::Machine& machine, pc::Nanoseconds longest);
  void PumpEvents(pc::Machine& machine);
  void HandleEvent(pc::Machine& machine, const SDL_Event& event);
  void QueueKey(pc::Machine& machine, Uint32 timestamp, const pc::KeyEvent& key);
  void SaveScreenshot();
  void NextLook();
  void LogLook();
  bool EndIfAsked(pc::Machine& machine);
  void LogFrame(std::int64_t retrace, bool presented, pc::Nanoseconds late);

  WindowPresenter& presenter_;
  LookMemory& looks_;
  SdlKeyMeaning keys_;
  frontend::FramePacer pacer_;
  frontend::KeyClock keyClock_;
  std::int64_t lastRetrace_ = -1;  // the refresh whose retrace began last
  // The show's retrace waits: the last one returned, and the one whose moment the window shows
  // (a frame presented at a retrace is the screen as that retrace's wait will find it).
  std::uint64_t lastWait_ = 0;
  std::uint64_t shownWait_ = 0;
  pc::Nanoseconds pumpedUpTo_ = 0;  // emulated time: events up to here are queued
  bool closeAsked_ = false;
  int outputError_ = 0;
  // With INTRO_FRAME_LOG set, one line per retrace: when it was presented against when it began.
  std::FILE* frameLog_ = nullptr;
  pc::Nanoseconds worstLate_ = 0;
  std::int64_t presented_ = 0;
  std::int64_t skipped_ = 0;
};

}  // namespace window
