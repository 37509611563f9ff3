// The signals the programs take a stand on, and on Windows the console's requests to end, which
// take their place.
#pragma once

namespace host {

// SDL turns SIGINT and SIGTERM into its quit event, which the window takes as closed; SIGHUP
// (the terminal went away) it leaves alone, so this hands it on as SIGTERM. A signal ignored
// when the program started stays ignored (a script's `intro &`, nohup). Nothing on Windows,
// which has no hang-up: closing the console is one of the console's stops below.
void EndOnHangUp();

// A reader that went away (`| head`) is no reason to die: writes then fail with an error the
// program reports or ignores as it sees fit. (Windows' writes fail that way already.)
void IgnoreBrokenPipe();

// What a Windows console asks of the programs attached to it.
enum class ConsoleStop {
  kBreak,   // Ctrl-C or Ctrl-Break
  kClosed,  // the console window closed, the user logging off, the system shutting down
};

// Windows: `stop` is called, on a thread of the system's, for each of the console's requests to
// end, and the program carries on to end in its own time. After a break the console waits for
// nothing; after a close the system ends the process a few seconds later unless it has ended by
// itself. Elsewhere nothing: signals come through the handlers the programs set themselves.
void CatchConsoleStops(void (*stop)(ConsoleStop));

// The requests to stop a run, as Linux's signals: SIGINT, SIGTERM and SIGHUP there; on Windows
// the console's Ctrl-C and Ctrl-Break stand for SIGINT and its closing for SIGTERM. `note` is
// called with the signal. Linux: it becomes the handler of each of them that is not ignored (a
// job started in the background or under nohup keeps ignoring what it ignored), and the calls a
// signal interrupts carry on (SA_RESTART): writes in progress finish. Windows: it is called on a
// thread of the system's, as CatchConsoleStops says.
void NoteStopRequests(void (*note)(int signal));

// A request's name for a message: "SIGINT", "SIGTERM" or "SIGHUP" ("Ctrl-C" or "the console
// closing" on Windows), "a signal" for any other.
const char* StopRequestName(int signal);

// Ends the process as `signal` ends a program that does not catch it. Linux: by the signal's
// default action, so the status is that signal's usual one. Windows: with the status Ctrl-C
// gives a console program (STATUS_CONTROL_C_EXIT), C's buffers written out first.
[[noreturn]] void EndBySignal(int signal);

}  // namespace host
