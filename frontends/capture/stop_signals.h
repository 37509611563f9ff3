// The signals that ask a run to stop (SIGINT, SIGTERM, SIGHUP). Their handler only notes the
// signal; the run looks at the note at each retrace, stops there, removes what it has not
// finished, and then ends by the same signal, so its status is that signal's usual one. On
// Windows the console's Ctrl-C and Ctrl-Break stand for SIGINT and its closing for SIGTERM, and
// the end is the status Ctrl-C gives a console program (0xC000013A).
#pragma once

namespace capture {

// Installs the handler for each of the signals that is not ignored (a job started in the
// background or under nohup keeps ignoring what it ignored).
void CatchStopSignals();

// The signal that asked for a stop, or 0.
int StopSignal();

// "SIGINT", "SIGTERM" or "SIGHUP" ("Ctrl-C" or "the console closing" on Windows).
const char* StopSignalName(int signal);

// Ends the process by `signal` with its default action.
[[noreturn]] void EndByStopSignal(int signal);

}  // namespace capture
