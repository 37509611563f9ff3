// When the display goes away under the window (the X server ended, the connection broke), the
// program ends with one line of its own and status kLostDisplayStatus.
#pragma once

namespace window {

inline constexpr int kLostDisplayStatus = 1;

// Call once the window is open. SDL offers no word of a broken X connection: Xlib's fatal IO
// handler prints its own message and exits. So on SDL's X11 driver this sets a handler of the
// host's instead (host/lost_display.h); elsewhere it does nothing.
void EndOnLostDisplay();

}  // namespace window
