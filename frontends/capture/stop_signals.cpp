/*
 * Keeps the number of the latest stop signal in one variable that the handler sets, StopSignal
 * reads and nothing here resets; host does the rest.
 */
#include "frontends/capture/stop_signals.h"

#include <csignal>

#include "host/signals.h"

namespace capture {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void NoteStopSignal(int signal) { stopSignal = signal; }

}  // namespace

void CatchStopSignals() { host::NoteStopRequests(NoteStopSignal); }

int StopSignal() { return stopSignal; }

const char* StopSignalName(int signal) { return host::StopRequestName(signal); }

void EndByStopSignal(int signal) { host::EndBySignal(signal); }

}  // namespace capture
