#include "host/signals.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include <atomic>

namespace host {

#ifdef _WIN32

namespace {

std::atomic<void (*)(ConsoleStop)> stopHandler{nullptr};

BOOL WINAPI OnConsoleEvent(DWORD event) {
  const auto stop = stopHandler.load();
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
  stopHandler = stop;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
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

#endif

}  // namespace host
