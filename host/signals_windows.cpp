#include "host/signals.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace host {

namespace {

std::atomic<void (*)(ConsoleStop)> stopHandler{nullptr};
std::atomic<void (*)(int)> stopRequestNote{nullptr};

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

// The console's stops noted as the signals Linux would have sent.
void NoteConsoleStop(ConsoleStop stop) { stopRequestNote.load()(stop == ConsoleStop::kBreak ? SIGINT : SIGTERM); }

}  // namespace

void EndOnHangUp() {}

void IgnoreBrokenPipe() {}

void CatchConsoleStops(void (*stop)(ConsoleStop)) {
  stopHandler = stop;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void NoteStopRequests(void (*note)(int)) {
  stopRequestNote = note;
  CatchConsoleStops(NoteConsoleStop);
}

const char* StopRequestName(int signal) {
  switch (signal) {
    case SIGINT:
      return "Ctrl-C";
    case SIGTERM:
      return "the console closing";
    default:
      return "a signal";
  }
}

void EndBySignal(int) {
  std::fflush(nullptr);
  ExitProcess(0xC000013A);
}

}  // namespace host
