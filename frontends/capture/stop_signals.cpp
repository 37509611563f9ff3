#include "frontends/capture/stop_signals.h"

#include <csignal>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>

#include "host/signals.h"
#else
#include <unistd.h>
#endif

namespace capture {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

}  // namespace

int StopSignal() { return stopSignal; }

#ifdef _WIN32

// The console's stops are noted as the signals Linux would have sent: Ctrl-C and Ctrl-Break as
// SIGINT, a console that closes as SIGTERM.
namespace {
void NoteConsoleStop(host::ConsoleStop stop) { stopSignal = stop == host::ConsoleStop::kBreak ? SIGINT : SIGTERM; }
}  // namespace

void CatchStopSignals() { host::CatchConsoleStops(NoteConsoleStop); }

const char* StopSignalName(int signal) {
  switch (signal) {
    case SIGINT: return "Ctrl-C";
    case SIGTERM: return "the console closing";
    default: return "a signal";
  }
}

// With the status of a console program that Ctrl-C ended (STATUS_CONTROL_C_EXIT).
void EndByStopSignal(int) {
  std::fflush(nullptr);
  ExitProcess(0xC000013A);
}

#else

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void NoteStopSignal(int signal) { stopSignal = signal; }

}  // namespace

void CatchStopSignals() {
  for (const int signal : kStopSignals) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // writes in progress finish; the run stops at its next retrace
    ::sigaction(signal, &action, nullptr);
  }
}

const char* StopSignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

void EndByStopSignal(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  ::_exit(128 + signal);  // not reached: the default action of each of them ends the process
}

#endif

}  // namespace capture
