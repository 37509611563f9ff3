#include "frontends/window/event_source.h"

#include <SDL_syswm.h>
#include <poll.h>

#if defined(INTRO_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#define INTRO_X11_EVENTS 1
#ifdef INTRO_HAVE_XSHM
#include <X11/extensions/XShm.h>
#endif
#endif

namespace window {

EventSource EventSource::Of([[maybe_unused]] SDL_Window* window) {
  EventSource source;
#ifdef INTRO_X11_EVENTS
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    source.display_ = display;
    source.descriptor_ = ConnectionNumber(display);
#ifdef INTRO_HAVE_XSHM
    if (XShmQueryExtension(display) == True) source.imageDoneEvent_ = XShmGetEventBase(display) + ShmCompletion;
#endif
  }
#endif
  return source;
}

bool EventSource::Waiting() const {
  if (descriptor_ < 0) return true;
#ifdef INTRO_X11_EVENTS
  Display* display = static_cast<Display*>(display_);
  // Xlib may have read events already, while it waited for a reply to a drawing request.
  if (XEventsQueued(display, QueuedAlready) == 0) {
    pollfd socket{descriptor_, POLLIN, 0};
    if (poll(&socket, 1, 0) <= 0) return false;
    XEventsQueued(display, QueuedAfterReading);
  }
  // Looking at the queue's head reads nothing more from the socket.
  XEvent next;
  while (XEventsQueued(display, QueuedAlready) > 0) {
    XPeekEvent(display, &next);
    if (next.type != imageDoneEvent_) return true;
    XNextEvent(display, &next);
  }
  return false;
#else
  return true;
#endif
}

}  // namespace window
