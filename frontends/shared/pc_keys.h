// The host's keyboard as the PC's, for every front end that has real keys (the window, the page):
// a key position to the make code of scan-code set 1, which the emulated keyboard controller sends
// on port 60h, and the keys a front end keeps for itself (Alt+Enter, Ctrl+F5, Ctrl+F6) or turns into the console's
// Ctrl-Break.
//
// A key position is named two ways, both standard: its USB HID usage (keyboard page 07h), which is
// also SDL's scancode number, and the browser's KeyboardEvent.code name.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/machine.h"

namespace frontend {

// The make code of the key at a position, or nothing for a key a period keyboard did not have
// (the Windows keys, media keys). Extended keys (cursor block, grey keys) send their code without
// the E0h prefix, which the show cannot see anyway.
std::optional<std::uint8_t> MakeCodeForUsage(std::uint16_t usage);
// The USB usage of the browser's key position `code` ("KeyA", "Escape"), or nothing.
std::optional<std::uint16_t> UsageForKeyCode(std::string_view code);

// One key event of the host, wherever it comes from.
struct HostKey {
  std::uint16_t usage = 0;
  bool down = false;
  bool repeat = false;  // the host's auto-repeat of a held key
  bool ctrl = false;
  bool alt = false;
};

// What a key event of the host means.
struct KeyAction {
  enum class Kind : std::uint8_t { kNone, kMachine, kToggleFullScreen, kScreenshot, kNextLook };
  Kind kind = Kind::kNone;
  pc::KeyEvent event{};
};

// Says what each of the host's key events means: a key of the machine's, a front end's chord, or
// nothing. Keeps the one piece of state that needs: the Enter of an Alt+Enter, the F5 of a
// Ctrl+F5 and the F6 of a Ctrl+F6 (the next look) belong to the front end, and so do their
// repeats and their release; the show never hears of them.
class HostKeyMeaning {
 public:
  KeyAction Translate(const HostKey& key);

 private:
  bool enterTaken_ = false;
  bool f5Taken_ = false;
  bool f6Taken_ = false;
};

}  // namespace frontend
