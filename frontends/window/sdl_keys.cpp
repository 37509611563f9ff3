/*
 * Passes SDL's scancodes to the shared key table unchanged, as USB usages, so no second table is
 * needed here.
 */
#include "frontends/window/sdl_keys.h"

namespace window {

// SDL numbers its scancodes by the USB usage of the key.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_ESCAPE == 0x29 && SDL_SCANCODE_PAUSE == 0x48 &&
              SDL_SCANCODE_LCTRL == 0xE0);

std::optional<std::uint8_t> MakeCodeFor(SDL_Scancode code) {
  // The cast would wrap a negative code into a large usage: -1 would become 65535.
  if (code < 0) return std::nullopt;
  return frontend::MakeCodeForUsage(static_cast<std::uint16_t>(code));
}

KeyAction SdlKeyMeaning::Translate(const SDL_KeyboardEvent& key) {
  // KMOD_CTRL and KMOD_ALT each cover the left and right key.
  return keys_.Translate({.usage = static_cast<std::uint16_t>(key.keysym.scancode),
                          .down = key.type == SDL_KEYDOWN,
                          .repeat = key.repeat != 0,
                          .ctrl = (key.keysym.mod & KMOD_CTRL) != 0,
                          .alt = (key.keysym.mod & KMOD_ALT) != 0});
}

}  // namespace window
