// The window's keyboard as the PC's: SDL's key positions (scancodes, which are USB HID usages)
// through the key table every front end shares (frontends/shared/pc_keys.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "frontends/shared/pc_keys.h"

namespace window {

// The set-1 make code of the key at `code`, or nothing for a key a period keyboard did not have.
std::optional<std::uint8_t> MakeCodeFor(SDL_Scancode code);

using KeyAction = frontend::KeyAction;

// Reads SDL's key events as the host's keys and says what each means (Alt+Enter and Ctrl+F5 stay
// the window's).
class SdlKeyMeaning {
 public:
  KeyAction Translate(const SDL_KeyboardEvent& key);

 private:
  frontend::HostKeyMeaning keys_;
};

}  // namespace window
