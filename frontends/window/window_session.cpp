#include "frontends/window/window_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include "pc/clock.h"

namespace window {

namespace {

// During a long sleep (a pause of the show) the window's events are still taken this often, so
// that closing it acts at once and an uncovered window is drawn again.
constexpr pc::Nanoseconds kPumpInterval = 15'000'000;
// SDL's events are taken at least this often even when the window's socket was quiet, in case
// SDL has work of its own between events.
constexpr pc::Nanoseconds kLongestQuiet = 100'000'000;
constexpr pc::Nanoseconds kNanosecondsPerTick = 1'000'000;  // SDL's event times are milliseconds
constexpr pc::Nanoseconds kNanosecondsPerSecond = 1'000'000'000;
constexpr std::int64_t kFrameLogFlushEvery = 70;  // retraces: about a second
constexpr std::size_t kFrameLogBuffer = 8192;     // more than a second of lines

// Ctrl-C may arrive in any thread (SDL has some of its own); the handler sets the flag and
// writes a byte into a pipe that every sleep of the show's thread also waits on, so the sleep
// ends at once and the show stops at its next look.
std::atomic<bool> interrupted{false};
int wakePipe[2] = {-1, -1};

void OnInterrupt(int) {
  interrupted.store(true);
  if (wakePipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const auto written = write(wakePipe[1], &byte, 1);
  }
}

pc::Nanoseconds RealNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Sleeps for `ns`, or until Ctrl-C or the window's events arrive on `events` (-1: none to
// wait on), whichever comes first. True when events arrived.
bool SleepFor(pc::Nanoseconds ns, int events) {
  std::array<pollfd, 2> watched{};
  nfds_t count = 0;
  if (wakePipe[0] >= 0) watched[count++] = {wakePipe[0], POLLIN, 0};
  const nfds_t eventsAt = count;
  if (events >= 0) watched[count++] = {events, POLLIN, 0};
  const timespec timeout{static_cast<time_t>(ns / kNanosecondsPerSecond),
                         static_cast<long>(ns % kNanosecondsPerSecond)};
  if (ppoll(watched.data(), count, &timeout, nullptr) <= 0) return false;
  return events >= 0 && watched[eventsAt].revents != 0;
}

}  // namespace

void InstallInterruptHandler() {
  if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

WindowSession::WindowSession(WindowPresenter& presenter, EventSource events)
    : presenter_(presenter), events_(events), time_(RealNow()) {
  if (const char* path = std::getenv("INTRO_FRAME_LOG"); path != nullptr && *path != '\0') {
    frameLog_ = std::fopen(path, "w");
    // Written out about once a second, so that a test can follow the show while it plays and
    // the log costs the show no write per frame.
    if (frameLog_ != nullptr) std::setvbuf(frameLog_, nullptr, _IOFBF, kFrameLogBuffer);
  }
}

WindowSession::~WindowSession() {
  if (frameLog_ == nullptr) return;
  std::fprintf(frameLog_, "summary presented %lld skipped %lld worst_late_ns %lld rebases %lld\n",
               static_cast<long long>(presented_), static_cast<long long>(skipped_), static_cast<long long>(worstLate_),
               static_cast<long long>(time_.Rebases()));
  std::fclose(frameLog_);
}

void WindowSession::EndIfAsked(pc::Machine& machine) {
  if (interrupted.load() || closeAsked_) machine.console().BreakOut();
}

// Never spins: the show's work between two looks costs no real time here, so the wait is all of
// a frame, spent asleep in one piece (or a few, in a long pause, to take the window's events).
void WindowSession::CatchUp(pc::Machine& machine) {
  for (;;) {
    EndIfAsked(machine);
    const pc::Nanoseconds now = RealNow();
    const pc::Nanoseconds wait = time_.WaitUntil(machine.clock().Now(), now);
    if (wait == 0) return;
    // In a long pause the window's events wake the show, so that it answers them at once. The
    // sleep between two frames is too short to be worth waking from: their events are taken
    // with the next frame.
    const bool longPause = wait > kPumpInterval;
    if (longPause && now - lastPump_ >= kPumpInterval) PumpEvents(machine);
    if (SleepFor(std::min(wait, kPumpInterval), longPause ? events_.Descriptor() : -1)) PumpEvents(machine);
  }
}

void WindowSession::RetraceBegins(pc::Machine& machine) {
  const std::int64_t retrace = nextRetrace_++;
  CatchUp(machine);
  // Too late for this retrace already (a long pause passed several at once, or the host
  // stalled): the next one shows a newer frame, so this one is skipped rather than shown late.
  const bool onTime = time_.EmulatedAt(RealNow()) < pc::Clock::RetraceStart(retrace + 1);
  if (onTime) presenter_.Present(machine.vga(), machine.dac());
  LogFrame(retrace, onTime, time_.EmulatedAt(RealNow()) - pc::Clock::RetraceStart(retrace));
  PumpEvents(machine);
}

// Sleeping first means every key event that happened before this emulated moment has really
// happened and is queued before the show looks.
void WindowSession::KeyboardPolled(pc::Machine& machine) {
  EndIfAsked(machine);
  // SDL stamps events to the millisecond, so taking them more often than that tells nothing
  // new; and right after a retrace the show looks twice within a fraction of a millisecond.
  if (machine.clock().Now() <= pumpedUpTo_ + kNanosecondsPerTick) return;
  CatchUp(machine);
  PumpEvents(machine);
}

void WindowSession::StandardOutput(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void WindowSession::PumpEvents(pc::Machine& machine) {
  lastPump_ = RealNow();
  pumpedUpTo_ = time_.EmulatedAt(lastPump_);
  if (events_.Waiting() || lastPump_ - lastSdlPump_ >= kLongestQuiet) {
    lastSdlPump_ = lastPump_;
    SDL_PumpEvents();
  }
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(machine, event);
  EndIfAsked(machine);
}

void WindowSession::HandleEvent(pc::Machine& machine, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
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
      if (action.kind == KeyAction::Kind::kMachine) QueueKey(machine, event.key.timestamp, action.event);
      break;
    }
    default:
      break;
  }
}

// The key is applied at the emulated moment it happened, so the show sees what the real machine
// would: port 60h holds the last byte sent when it looks, and a press and release between two
// looks is missed, as it was then.
void WindowSession::QueueKey(pc::Machine& machine, Uint32 timestamp, const pc::KeyEvent& key) {
  const auto ago = static_cast<std::int32_t>(SDL_GetTicks() - timestamp);
  const pc::Nanoseconds real = RealNow() - std::max<std::int32_t>(ago, 0) * kNanosecondsPerTick;
  const pc::Nanoseconds at = std::max(time_.EmulatedAt(real), lastKeyAt_);
  lastKeyAt_ = at;
  machine.QueueKeyEvent(at, key);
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
