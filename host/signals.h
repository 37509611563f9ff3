// The signals the programs take a stand on.
#pragma once

namespace host {

// SDL turns SIGINT and SIGTERM into its quit event, which the window takes as closed; SIGHUP
// (the terminal went away) it leaves alone, so this hands it on as SIGTERM. A signal ignored
// when the program started stays ignored (a script's `intro &`, nohup).
void EndOnHangUp();

// A reader that went away (`| head`) is no reason to die: writes then fail with an error the
// program reports or ignores as it sees fit.
void IgnoreBrokenPipe();

}  // namespace host
