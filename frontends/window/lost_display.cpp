#include "frontends/window/lost_display.h"

#include <SDL.h>

#include <string_view>

#include "frontends/window/program_name.h"
#include "host/lost_display.h"

namespace window {

void EndOnLostDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11") {
    host::EndOnLostXDisplay(kProgramName, kLostDisplayStatus);
  }
}

}  // namespace window
