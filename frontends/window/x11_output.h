// The output on X11: the SDL window's X window, drawn through an image in memory shared with the
// X server. The image holds each source row once, stretched across; the server repeats it down
// the three or four window rows it covers, so the show draws a third of the pixels that a
// stretched window surface needs, and sends no more than a few hundred bytes of requests.
#pragma once

#include <SDL.h>

#include <memory>

#include "frontends/window/frame_output.h"

namespace window {

// Nothing when the window is not on X11, or the server cannot share memory with us (a remote
// display) or has a visual other than 32-bit true or direct colour: the window surface serves then.
std::unique_ptr<FrameOutput> OpenX11Output(SDL_Window* window);

}  // namespace window
