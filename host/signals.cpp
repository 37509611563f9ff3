/*
 * Turns the system's requests to end into calls the program can act on, built in one of two
 * halves. On Windows a stored callback is run from a console handler; elsewhere signal
 * dispositions are changed, and the calls without a counterpart on a platform are empty there.
 */
#include "host/signals.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include <atomic>
#include <csignal>
#include <cstdio>

namespace host {

#ifdef _WIN32

namespace {

// Atomic because the console handler reads it on another thread than the one that sets it.
std::atomic<void (*)(ConsoleStop)> stopHandler{nullptr};

BOOL WINAPI OnConsoleEvent(DWORD event) {
  const auto stop = stopHandler.load();
  // FALSE passes the event on to the next handler, in the end the system's own, which ends the
  // process.
  if (stop == nullptr) return FALSE;
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      stop(ConsoleStop::kBreak);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      stop(ConsoleStop::kClosed);
      // Returning would end the process at once, before the program has finished or removed
      // its files: this thread waits, and the program's own exit ends it.
      Sleep(INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void EndOnHangUp() {}

void IgnoreBrokenPipe() {}

void CatchConsoleStops(void (*stop)(ConsoleStop)) {
  // Stored before the handler is registered, so an event arriving at once finds it.
  stopHandler = stop;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void NoteSignals(std::span<const int>, void (*)(int)) {}

void EndBySignal(int) {
  std::fflush(nullptr);
  ExitProcess(0xC000013A);
}

#else

namespace {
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

void NoteSignals(std::span<const int> signals, void (*note)(int)) {
  for (const int signal : signals) {
    struct sigaction old {};
    // Asking with a null new action changes nothing, so an ignored signal is left exactly as it
    // was.
    if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
  }
}

void EndBySignal(int signal) {
  // The default action comes back before the signal is unblocked, as a pending one is delivered at
  // that moment; inside its own handler the signal is normally blocked, and raise would only leave
  // it pending.
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  // For example, signal 2 would give status 130.
  _exit(128 + signal);  // not reached for a signal whose default action ends the process
}

#endif

}  // namespace host
