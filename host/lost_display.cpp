#include "host/lost_display.h"

#include <cstdio>

#ifdef INTRO_HAVE_X11
#include <X11/Xlib.h>
#include <unistd.h>
#endif

namespace host {

#ifdef INTRO_HAVE_X11

namespace {

const char* lostProgram = "";
int lostStatus = 1;

// Xlib calls this from deep inside the caller's library with the connection gone; it must not
// return (Xlib would exit after it) nor unwind through C code, so it leaves at once. What the
// program wrote to standard output is written through as it goes; only its buffer is flushed.
int OnLostDisplay(Display*) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: lost the display\n", lostProgram);
  std::fflush(stderr);
  _exit(lostStatus);
}

}  // namespace

void EndOnLostXDisplay(const char* program, int status) {
  lostProgram = program;
  lostStatus = status;
  XSetIOErrorHandler(OnLostDisplay);
}

#else

void EndOnLostXDisplay(const char*, int) {}

#endif

}  // namespace host
