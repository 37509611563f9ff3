// When the display goes away under the window (the X server ended, the connection broke), the
// program ends with one line of its own and status kLostDisplayStatus.
#pragma once

namespace window {

inline constexpr int kLostDisplayStatus = 1;

// Call once the window is open. SDL offers no word of a broken X connection: Xlib's fatal IO
// handler prints its own message and exits. So on X11 this sets that one process-wide handler,
// which only says so and ends the process; nothing else of the connection is touched. Elsewhere
// it does nothing.
void EndOnLostDisplay();

}  // namespace window
