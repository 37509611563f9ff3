// A broken connection to the X server, ended in the program's own words. SDL offers no word of
// it: Xlib's fatal IO handler prints its own message and exits.
#pragma once

namespace host {

// Sets Xlib's one process-wide fatal IO handler, which only says so and ends the process: when
// the connection breaks, standard output's buffer is flushed, "`program`: lost the display" goes
// to standard error and the process ends at once with `status`. Call it only where the program
// talks to an X server; nothing else of the connection is touched. Without Xlib in the build
// (Windows) it does nothing.
void EndOnLostXDisplay(const char* program, int status);

}  // namespace host
