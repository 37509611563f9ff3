#include "frontends/window/sdl_keys.h"

#include <array>

namespace window {

namespace {

struct KeyCode {
  SDL_Scancode scancode;
  std::uint8_t makeCode;
};

// Set 1 numbers the keys of the PC/XT keyboard row by row; the AT's added keys reuse the codes of
// the keypad keys that stand for them (the cursor block sends the keypad's codes behind E0h).
constexpr std::array kKeys = {
    KeyCode{SDL_SCANCODE_ESCAPE, 0x01},       KeyCode{SDL_SCANCODE_1, 0x02},
    KeyCode{SDL_SCANCODE_2, 0x03},            KeyCode{SDL_SCANCODE_3, 0x04},
    KeyCode{SDL_SCANCODE_4, 0x05},            KeyCode{SDL_SCANCODE_5, 0x06},
    KeyCode{SDL_SCANCODE_6, 0x07},            KeyCode{SDL_SCANCODE_7, 0x08},
    KeyCode{SDL_SCANCODE_8, 0x09},            KeyCode{SDL_SCANCODE_9, 0x0A},
    KeyCode{SDL_SCANCODE_0, 0x0B},            KeyCode{SDL_SCANCODE_MINUS, 0x0C},
    KeyCode{SDL_SCANCODE_EQUALS, 0x0D},       KeyCode{SDL_SCANCODE_BACKSPACE, 0x0E},
    KeyCode{SDL_SCANCODE_TAB, 0x0F},          KeyCode{SDL_SCANCODE_Q, 0x10},
    KeyCode{SDL_SCANCODE_W, 0x11},            KeyCode{SDL_SCANCODE_E, 0x12},
    KeyCode{SDL_SCANCODE_R, 0x13},            KeyCode{SDL_SCANCODE_T, 0x14},
    KeyCode{SDL_SCANCODE_Y, 0x15},            KeyCode{SDL_SCANCODE_U, 0x16},
    KeyCode{SDL_SCANCODE_I, 0x17},            KeyCode{SDL_SCANCODE_O, 0x18},
    KeyCode{SDL_SCANCODE_P, 0x19},            KeyCode{SDL_SCANCODE_LEFTBRACKET, 0x1A},
    KeyCode{SDL_SCANCODE_RIGHTBRACKET, 0x1B}, KeyCode{SDL_SCANCODE_RETURN, 0x1C},
    KeyCode{SDL_SCANCODE_LCTRL, 0x1D},        KeyCode{SDL_SCANCODE_A, 0x1E},
    KeyCode{SDL_SCANCODE_S, 0x1F},            KeyCode{SDL_SCANCODE_D, 0x20},
    KeyCode{SDL_SCANCODE_F, 0x21},            KeyCode{SDL_SCANCODE_G, 0x22},
    KeyCode{SDL_SCANCODE_H, 0x23},            KeyCode{SDL_SCANCODE_J, 0x24},
    KeyCode{SDL_SCANCODE_K, 0x25},            KeyCode{SDL_SCANCODE_L, 0x26},
    KeyCode{SDL_SCANCODE_SEMICOLON, 0x27},    KeyCode{SDL_SCANCODE_APOSTROPHE, 0x28},
    KeyCode{SDL_SCANCODE_GRAVE, 0x29},        KeyCode{SDL_SCANCODE_LSHIFT, 0x2A},
    KeyCode{SDL_SCANCODE_BACKSLASH, 0x2B},    KeyCode{SDL_SCANCODE_NONUSHASH, 0x2B},
    KeyCode{SDL_SCANCODE_Z, 0x2C},            KeyCode{SDL_SCANCODE_X, 0x2D},
    KeyCode{SDL_SCANCODE_C, 0x2E},            KeyCode{SDL_SCANCODE_V, 0x2F},
    KeyCode{SDL_SCANCODE_B, 0x30},            KeyCode{SDL_SCANCODE_N, 0x31},
    KeyCode{SDL_SCANCODE_M, 0x32},            KeyCode{SDL_SCANCODE_COMMA, 0x33},
    KeyCode{SDL_SCANCODE_PERIOD, 0x34},       KeyCode{SDL_SCANCODE_SLASH, 0x35},
    KeyCode{SDL_SCANCODE_RSHIFT, 0x36},       KeyCode{SDL_SCANCODE_KP_MULTIPLY, 0x37},
    KeyCode{SDL_SCANCODE_LALT, 0x38},         KeyCode{SDL_SCANCODE_SPACE, 0x39},
    KeyCode{SDL_SCANCODE_CAPSLOCK, 0x3A},     KeyCode{SDL_SCANCODE_F1, 0x3B},
    KeyCode{SDL_SCANCODE_F2, 0x3C},           KeyCode{SDL_SCANCODE_F3, 0x3D},
    KeyCode{SDL_SCANCODE_F4, 0x3E},           KeyCode{SDL_SCANCODE_F5, 0x3F},
    KeyCode{SDL_SCANCODE_F6, 0x40},           KeyCode{SDL_SCANCODE_F7, 0x41},
    KeyCode{SDL_SCANCODE_F8, 0x42},           KeyCode{SDL_SCANCODE_F9, 0x43},
    KeyCode{SDL_SCANCODE_F10, 0x44},          KeyCode{SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    KeyCode{SDL_SCANCODE_SCROLLLOCK, 0x46},   KeyCode{SDL_SCANCODE_KP_7, 0x47},
    KeyCode{SDL_SCANCODE_KP_8, 0x48},         KeyCode{SDL_SCANCODE_KP_9, 0x49},
    KeyCode{SDL_SCANCODE_KP_MINUS, 0x4A},     KeyCode{SDL_SCANCODE_KP_4, 0x4B},
    KeyCode{SDL_SCANCODE_KP_5, 0x4C},         KeyCode{SDL_SCANCODE_KP_6, 0x4D},
    KeyCode{SDL_SCANCODE_KP_PLUS, 0x4E},      KeyCode{SDL_SCANCODE_KP_1, 0x4F},
    KeyCode{SDL_SCANCODE_KP_2, 0x50},         KeyCode{SDL_SCANCODE_KP_3, 0x51},
    KeyCode{SDL_SCANCODE_KP_0, 0x52},         KeyCode{SDL_SCANCODE_KP_PERIOD, 0x53},
    KeyCode{SDL_SCANCODE_NONUSBACKSLASH, 0x56}, KeyCode{SDL_SCANCODE_F11, 0x57},
    KeyCode{SDL_SCANCODE_F12, 0x58},
    // The AT's extra keys, sent behind E0h.
    KeyCode{SDL_SCANCODE_KP_ENTER, 0x1C},     KeyCode{SDL_SCANCODE_RCTRL, 0x1D},
    KeyCode{SDL_SCANCODE_KP_DIVIDE, 0x35},    KeyCode{SDL_SCANCODE_RALT, 0x38},
    KeyCode{SDL_SCANCODE_HOME, 0x47},         KeyCode{SDL_SCANCODE_UP, 0x48},
    KeyCode{SDL_SCANCODE_PAGEUP, 0x49},       KeyCode{SDL_SCANCODE_LEFT, 0x4B},
    KeyCode{SDL_SCANCODE_RIGHT, 0x4D},        KeyCode{SDL_SCANCODE_END, 0x4F},
    KeyCode{SDL_SCANCODE_DOWN, 0x50},         KeyCode{SDL_SCANCODE_PAGEDOWN, 0x51},
    KeyCode{SDL_SCANCODE_INSERT, 0x52},       KeyCode{SDL_SCANCODE_DELETE, 0x53},
};

// Indexed by scancode so a key event costs one look-up; 0 marks a key with no make code.
constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> kMakeCodes = [] {
  std::array<std::uint8_t, SDL_NUM_SCANCODES> codes{};
  for (const KeyCode& k : kKeys) codes[k.scancode] = k.makeCode;
  return codes;
}();

// Ctrl+Pause is Break on the AT keyboard; on the PC/XT keyboard it was Ctrl+Scroll Lock, and
// some laptops still only have that.
bool IsBreakKey(SDL_Scancode code, Uint16 mod) {
  return (mod & KMOD_CTRL) != 0 && (code == SDL_SCANCODE_PAUSE || code == SDL_SCANCODE_SCROLLLOCK);
}

bool IsEnter(SDL_Scancode code) { return code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER; }

// A key that with `modifier` held is the window's own: its first press acts, and the key stays
// the window's until it is released, repeats included. Nothing when the key is not taken.
std::optional<KeyAction> WindowChord(const SDL_KeyboardEvent& key, Uint16 modifier, KeyAction::Kind kind,
                                     bool& taken) {
  const bool down = key.type == SDL_KEYDOWN;
  if (down && (key.keysym.mod & modifier) != 0) {
    const bool first = !taken && key.repeat == 0;
    taken = true;
    return first ? KeyAction{kind, {}} : KeyAction{};
  }
  if (!taken) return std::nullopt;
  if (!down) taken = false;
  return KeyAction{};
}

}  // namespace

std::optional<std::uint8_t> MakeCodeFor(SDL_Scancode code) {
  if (code < 0 || code >= SDL_NUM_SCANCODES || kMakeCodes[code] == 0) return std::nullopt;
  return kMakeCodes[code];
}

KeyAction KeyTranslator::Translate(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  const bool down = key.type == SDL_KEYDOWN;
  if (IsEnter(code)) {
    if (auto action = WindowChord(key, KMOD_ALT, KeyAction::Kind::kToggleFullScreen, enterTaken_)) return *action;
  }
  if (code == SDL_SCANCODE_F5) {
    if (auto action = WindowChord(key, KMOD_CTRL, KeyAction::Kind::kScreenshot, f5Taken_)) return *action;
  }
  if (IsBreakKey(code, key.keysym.mod)) {
    if (!down || key.repeat != 0) return {};
    return {KeyAction::Kind::kMachine, {pc::KeyEvent::Kind::kCtrlBreak, 0}};
  }
  const auto make = MakeCodeFor(code);
  if (!make) return {};
  // A repeat is the keyboard's typematic action: the make code again, and the BIOS stores
  // another keystroke.
  return {KeyAction::Kind::kMachine, {down ? pc::KeyEvent::Kind::kDown : pc::KeyEvent::Kind::kUp, *make}};
}

}  // namespace window
