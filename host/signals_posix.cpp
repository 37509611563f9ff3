/*
 * Sets what the process does on hang-up, broken pipe and stop requests. EndOnHangUp and
 * NoteStopRequests both install a handler for SIGHUP, so when both are used the later call decides
 * what a hang-up does.
 */
#include "host/signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace host {

namespace {

constexpr int kStopRequests[] = {SIGINT, SIGTERM, SIGHUP};

// Both calls are async-signal-safe, as a handler's calls have to be.
void OnHangUp(int) { kill(getpid(), SIGTERM); }

}  // namespace

void EndOnHangUp() {
  struct sigaction action {};
  if (sigaction(SIGHUP, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) return;
  action = {};
  action.sa_handler = OnHangUp;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
}

void IgnoreBrokenPipe() { signal(SIGPIPE, SIG_IGN); }

void CatchConsoleStops(void (*)(ConsoleStop)) {}

void NoteStopRequests(void (*note)(int)) {
  for (const int request : kStopRequests) {
    struct sigaction old {};
    if (sigaction(request, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(request, &action, nullptr);
  }
}

const char* StopRequestName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

void EndBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  // Called from the signal's own handler, raise would find it blocked and leave it pending;
  // unblocked, it acts at once.
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  // The status a shell reports for such a death: SIGINT is 2, so 130.
  _exit(128 + signal);  // not reached for a signal whose default action ends the process
}

}  // namespace host
