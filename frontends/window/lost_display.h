// When the display goes away under the window (the X server ended, the connection broke), the
// program ends with one line of its own and status kLostDisplayStatus.
#pragma once

namespace window {

inline constexpr int kLostDisplayStatus = 1;

// Call once the window is open. SDL offers no word of a broken X connection: Xlib's fatal IO
// handler prints its own message and exits. So on SDL's X11 driver this sets a handler of the
// window's own instead; elsewhere (Wayland, Windows) it does nothing. Xlib is the window's
// library as SDL is, and only for this one handler: everything else goes through SDL.
void EndOnLostDisplay();

}  // namespace window
