#include "frontends/window/window_session.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>

#include "frontends/shared/program_name.h"
#include "frontends/window/screenshot.h"
#include "host/sleep.h"
#include "pc/clock.h"

namespace window {

namespace {

// Shorter waits than this (the sleep between two frames) are slept in one piece: their events
// are taken with the next frame. Longer ones (a pause of the show) wait on SDL's own event
// wait, so that closing the window or uncovering it is answered at once.
constexpr pc::Nanoseconds kShortWait = 15'000'000;
// SDL's event wait is woken by the window's events and by a signal that lands in this thread;
// a signal that lands in another waits at most this long.
constexpr pc::Nanoseconds kLongestEventWait = 50'000'000;
constexpr pc::Nanoseconds kNanosecondsPerTick = 1'000'000;  // SDL's event times are milliseconds
constexpr std::int64_t kFrameLogFlushEvery = 70;            // retraces: about a second
constexpr std::size_t kFrameLogBuffer = 8192;               // more than a second of lines

pc::Nanoseconds RealNow() { return host::SteadyNow(); }

}  // namespace

WindowSession::WindowSession(WindowPresenter& presenter, LookMemory& looks)
    : presenter_(presenter), looks_(looks), pacer_(RealNow()) {
  if (const char* path = std::getenv("INTRO_FRAME_LOG"); path != nullptr && *path != '\0') {
    frameLog_ = std::fopen(path, "wb");  // the same bytes on every system
    // Written out about once a second, so that a test can follow the show while it plays and
    // the log costs the show no write per frame.
    if (frameLog_ != nullptr) std::setvbuf(frameLog_, nullptr, _IOFBF, kFrameLogBuffer);
  }
  LogLook();
}

WindowSession::~WindowSession() {
  if (frameLog_ == nullptr) return;
  std::fprintf(frameLog_, "summary presented %lld skipped %lld worst_late_ns %lld rebases %lld\n",
               static_cast<long long>(presented_), static_cast<long long>(skipped_), static_cast<long long>(worstLate_),
               static_cast<long long>(pacer_.time().Rebases()));
  std::fclose(frameLog_);
}

// A closed window ends the show as Ctrl-Break would, but at once: the break takes effect as the
// machine's present observer call returns.
bool WindowSession::EndIfAsked(pc::Machine& machine) {
  if (closeAsked_) machine.RequestBreak();
  return closeAsked_;
}

// Never spins: the show's work between two looks costs no real time here, so the wait is all of
// a frame, spent asleep in one piece (or on SDL's event wait, in a long pause).
void WindowSession::CatchUp(pc::Machine& machine) {
  for (;;) {
    if (EndIfAsked(machine)) return;
    const pc::Nanoseconds now = RealNow();
    const pc::Nanoseconds wait = pacer_.WaitUntil(machine.clock().Now(), now);
    if (wait == 0) return;
    if (wait > kShortWait) {
      WaitForEvents(machine, std::clamp(wait - kShortWait, kNanosecondsPerTick, kLongestEventWait));
    } else if (!host::SleepUntil(now + wait)) {
      PumpEvents(machine);  // a signal: SDL's quit event, if it was Ctrl-C
    }
  }
}

void WindowSession::WaitForEvents(pc::Machine& machine, pc::Nanoseconds longest) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(longest / kNanosecondsPerTick)) == 0) return;
  HandleEvent(machine, event);
  PumpEvents(machine);
}

void WindowSession::RetraceBegins(pc::Machine& machine, std::int64_t retrace) {
  lastRetrace_ = retrace;
  CatchUp(machine);
  if (closeAsked_) return;
  const bool onTime = pacer_.OnTime(retrace, RealNow());
  if (onTime) {
    presenter_.Present(machine.vga(), machine.dac());
    shownWait_ = lastWait_ + 1;
  }
  LogFrame(retrace, onTime, pacer_.Lateness(retrace, RealNow()));
  PumpEvents(machine);
}

void WindowSession::RetraceWaitReturned(pc::Machine&, std::uint64_t wait) { lastWait_ = wait; }

// Sleeping first means every key event that happened before this emulated moment has really
// happened and is queued before the show looks.
void WindowSession::KeyboardPolled(pc::Machine& machine) {
  if (EndIfAsked(machine)) return;
  // SDL stamps events to the millisecond, so taking them more often than that tells nothing
  // new; and right after a retrace the show looks twice within a fraction of a millisecond.
  if (machine.clock().Now() <= pumpedUpTo_ + kNanosecondsPerTick) return;
  CatchUp(machine);
  PumpEvents(machine);
}

void WindowSession::StandardOutput(std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if ((std::fflush(stdout) != 0 || !written) && outputError_ == 0) outputError_ = errno != 0 ? errno : EIO;
}

void AskToQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

void WindowSession::PumpEvents(pc::Machine& machine) {
  pumpedUpTo_ = pacer_.time().EmulatedAt(RealNow());
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(machine, event);
  EndIfAsked(machine);
}

void WindowSession::HandleEvent(pc::Machine& machine, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:  // the window closed, or SIGINT or SIGTERM
      closeAsked_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closeAsked_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          presenter_.Redraw();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyAction action = keys_.Translate(event.key);
      if (action.kind == KeyAction::Kind::kToggleFullScreen) presenter_.ToggleFullScreen();
      if (action.kind == KeyAction::Kind::kScreenshot) SaveScreenshot();
      if (action.kind == KeyAction::Kind::kNextLook) NextLook();
      if (action.kind == KeyAction::Kind::kMachine) QueueKey(machine, event.key.timestamp, action.event);
      break;
    }
    default:
      break;
  }
}

void WindowSession::SaveScreenshot() {
  try {
    const std::string name = window::SaveScreenshot(presenter_.ShownFrame(), presenter_.ShownPalette());
    std::fprintf(stderr, "%s: saved the frame shown as %s\n", frontend::kWindowProgramName, name.c_str());
    if (frameLog_ != nullptr) {
      std::fprintf(frameLog_, "%lld screenshot %s wait %llu\n", static_cast<long long>(lastRetrace_), name.c_str(),
                   static_cast<unsigned long long>(shownWait_));
      std::fflush(frameLog_);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: no screenshot: %s\n", frontend::kWindowProgramName, e.what());
  }
}

void WindowSession::NextLook() {
  const frontend::Look look = frontend::NextLook(presenter_.GetLook());
  presenter_.SetLook(look);
  looks_.Remember(look);
  LogLook();
}

void WindowSession::LogLook() {
  if (frameLog_ == nullptr) return;
  std::fprintf(frameLog_, "%lld look %s\n", static_cast<long long>(lastRetrace_),
               std::string(frontend::LookName(presenter_.GetLook())).c_str());
  std::fflush(frameLog_);
}

// SDL stamps a key with its own millisecond ticks: how long ago that was, on the steady clock.
void WindowSession::QueueKey(pc::Machine& machine, Uint32 timestamp, const pc::KeyEvent& key) {
  const auto ago = static_cast<std::int32_t>(SDL_GetTicks() - timestamp);
  const pc::Nanoseconds real = RealNow() - std::max<std::int32_t>(ago, 0) * kNanosecondsPerTick;
  machine.QueueKeyEvent(keyClock_.EmulatedAt(pacer_.time(), real), key);
}

void WindowSession::LogFrame(std::int64_t retrace, bool presented, pc::Nanoseconds late) {
  if (presented) {
    ++presented_;
    worstLate_ = std::max(worstLate_, late);
  } else {
    ++skipped_;
  }
  if (frameLog_ == nullptr) return;
  std::fprintf(frameLog_, "%lld %s late_ns %lld\n", static_cast<long long>(retrace),
               presented ? "presented" : "skipped", static_cast<long long>(late));
  if (retrace % kFrameLogFlushEvery == 0) std::fflush(frameLog_);
}

}  // namespace window
