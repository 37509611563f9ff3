// The window's keyboard as the PC's: SDL's key positions (scancodes) to the make codes of scan-code
// set 1, which the emulated keyboard controller sends on port 60h, and the keys the window keeps
// for itself (Alt+Enter, Ctrl+F5) or turns into the console's Ctrl-Break.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "pc/machine.h"

namespace window {

// The set-1 make code of the key at `code`, or nothing for a key a period keyboard did not have
// (the Windows keys, media keys). Extended keys (cursor block, grey keys) send their code without
// the E0h prefix, which the show cannot see anyway.
std::optional<std::uint8_t> MakeCodeFor(SDL_Scancode code);

// What a key event of the window means.
struct KeyAction {
  enum class Kind : std::uint8_t { kNone, kMachine, kToggleFullScreen, kScreenshot };
  Kind kind = Kind::kNone;
  pc::KeyEvent event{};
};

// Turns the window's key events into the machine's. Keeps the one piece of state that needs:
// the Enter of an Alt+Enter and the F5 of a Ctrl+F5 belong to the window, and so do their
// repeats and their release; the show never hears of them.
class KeyTranslator {
 public:
  KeyAction Translate(const SDL_KeyboardEvent& key);

 private:
  bool enterTaken_ = false;
  bool f5Taken_ = false;
};

}  // namespace window
