#include "frontends/capture/stop_signals.h"

#include <csignal>

#include "host/signals.h"

namespace capture {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

}  // namespace

int StopSignal() { return stopSignal; }

void EndByStopSignal(int signal) { host::EndBySignal(signal); }

#ifdef _WIN32

// The console's stops are noted as the signals Linux would have sent: Ctrl-C and Ctrl-Break as
// SIGINT, a console that closes as SIGTERM.
namespace {
void NoteConsoleStop(host::ConsoleStop stop) { stopSignal = stop == host::ConsoleStop::kBreak ? SIGINT : SIGTERM; }
}  // namespace

void CatchStopSignals() { host::CatchConsoleStops(NoteConsoleStop); }

const char* StopSignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "Ctrl-C";
    case SIGTERM:
      return "the console closing";
    default:
      return "a signal";
  }
}

#else

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void NoteStopSignal(int signal) { stopSignal = signal; }

}  // namespace

void CatchStopSignals() { host::NoteSignals(kStopSignals, NoteStopSignal); }

const char* StopSignalName(int signal) {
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

#endif

}  // namespace capture
