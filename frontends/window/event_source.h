// Where the window's events come from, when it is a connection the session can sleep on (the X
// server's socket). SDL stamps an event when it takes it, not when it happened, so the session
// wakes as soon as one arrives and takes it then; and a look at the keyboard that finds nothing
// waiting costs one poll instead of a round of SDL's event pumping.
#pragma once

#include <SDL.h>

namespace window {

class EventSource {
 public:
  // The source of `window`'s events; on a window system without a socket to wait on, none.
  static EventSource Of(SDL_Window* window);

  // The socket to sleep on, or -1.
  int Descriptor() const { return descriptor_; }
  // Whether SDL has events to take: already read from the socket, or waiting in it. The X11
  // output's word that the server is done with its image is not one: it is dropped here, so
  // that it costs no round of SDL's event pumping. Without a socket the answer is always yes,
  // and events are taken at every look.
  bool Waiting() const;

 private:
  void* display_ = nullptr;  // the X display, kept opaque so the session needs no X headers
  int descriptor_ = -1;
  int imageDoneEvent_ = -1;  // the event type of that word, when the server shares memory
};

}  // namespace window
