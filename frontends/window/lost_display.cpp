#include "frontends/window/lost_display.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifdef INTRO_HAVE_X11
#include <X11/Xlib.h>
#endif

#include "frontends/shared/program_name.h"

namespace window {

#ifdef INTRO_HAVE_X11

namespace {

// Xlib calls this from deep inside SDL with the connection gone; it must not return (Xlib would
// exit after it) nor unwind through C code, so it leaves at once. What the program wrote to
// standard output is written through as it goes; only its buffer is flushed.
int OnLostDisplay(Display*) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: lost the display\n", frontend::kWindowProgramName);
  std::fflush(stderr);
  std::_Exit(kLostDisplayStatus);
}

}  // namespace

void EndOnLostDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11") XSetIOErrorHandler(OnLostDisplay);
}

#else

void EndOnLostDisplay() {}

#endif

}  // namespace window
