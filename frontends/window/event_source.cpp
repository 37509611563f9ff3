#include "frontends/window/event_source.h"

#include <SDL_syswm.h>
#include <poll.h>

#if defined(INTRO_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#define INTRO_X11_EVENTS 1
#endif

namespace window {

EventSource EventSource::Of([[maybe_unused]] SDL_Window* window) {
  EventSource source;
#ifdef INTRO_X11_EVENTS
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    source.display_ = info.info.x11.display;
    source.descriptor_ = ConnectionNumber(info.info.x11.display);
  }
#endif
  return source;
}

bool EventSource::Waiting() const {
  if (descriptor_ < 0) return true;
#ifdef INTRO_X11_EVENTS
  // Xlib may have read events already, while it waited for a reply to a drawing request.
  if (XEventsQueued(static_cast<Display*>(display_), QueuedAlready) > 0) return true;
#endif
  pollfd socket{descriptor_, POLLIN, 0};
  return poll(&socket, 1, 0) > 0;
}

}  // namespace window
