/*
 * Hands the program name and exit status to the host's X handler, but only once SDL reports x11 as
 * its running driver.
 */
#include "frontends/window/display_loss.h"

#include <SDL.h>

#include <string_view>

#include "frontends/core/program_name.h"
#include "host/lost_display.h"

namespace window {

void EndOnLostDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11") {
    host::EndOnLostXDisplay(frontend::kWindowProgramName, kLostDisplayStatus);
  }
}

}  // namespace window
