#include "frontends/core/pc_keys.h"

#include <array>

namespace frontend {

namespace {

struct KeyPosition {
  std::uint16_t usage;  // USB HID keyboard page
  std::string_view code;  // KeyboardEvent.code
  std::uint8_t makeCode;  // set 1
};

// USB numbers the keys of the main block letters first; set 1 numbers the keys of the PC/XT
// keyboard row by row, and the AT's added keys reuse the codes of the keypad keys that stand for
// them (the cursor block sends the keypad's codes behind E0h).
constexpr std::array kKeys = {
    KeyPosition{0x29, "Escape", 0x01},        KeyPosition{0x1E, "Digit1", 0x02},
    KeyPosition{0x1F, "Digit2", 0x03},        KeyPosition{0x20, "Digit3", 0x04},
    KeyPosition{0x21, "Digit4", 0x05},        KeyPosition{0x22, "Digit5", 0x06},
    KeyPosition{0x23, "Digit6", 0x07},        KeyPosition{0x24, "Digit7", 0x08},
    KeyPosition{0x25, "Digit8", 0x09},        KeyPosition{0x26, "Digit9", 0x0A},
    KeyPosition{0x27, "Digit0", 0x0B},        KeyPosition{0x2D, "Minus", 0x0C},
    KeyPosition{0x2E, "Equal", 0x0D},         KeyPosition{0x2A, "Backspace", 0x0E},
    KeyPosition{0x2B, "Tab", 0x0F},           KeyPosition{0x14, "KeyQ", 0x10},
    KeyPosition{0x1A, "KeyW", 0x11},          KeyPosition{0x08, "KeyE", 0x12},
    KeyPosition{0x15, "KeyR", 0x13},          KeyPosition{0x17, "KeyT", 0x14},
    KeyPosition{0x1C, "KeyY", 0x15},          KeyPosition{0x18, "KeyU", 0x16},
    KeyPosition{0x0C, "KeyI", 0x17},          KeyPosition{0x12, "KeyO", 0x18},
    KeyPosition{0x13, "KeyP", 0x19},          KeyPosition{0x2F, "BracketLeft", 0x1A},
    KeyPosition{0x30, "BracketRight", 0x1B},  KeyPosition{0x28, "Enter", 0x1C},
    KeyPosition{0xE0, "ControlLeft", 0x1D},   KeyPosition{0x04, "KeyA", 0x1E},
    KeyPosition{0x16, "KeyS", 0x1F},          KeyPosition{0x07, "KeyD", 0x20},
    KeyPosition{0x09, "KeyF", 0x21},          KeyPosition{0x0A, "KeyG", 0x22},
    KeyPosition{0x0B, "KeyH", 0x23},          KeyPosition{0x0D, "KeyJ", 0x24},
    KeyPosition{0x0E, "KeyK", 0x25},          KeyPosition{0x0F, "KeyL", 0x26},
    KeyPosition{0x33, "Semicolon", 0x27},     KeyPosition{0x34, "Quote", 0x28},
    KeyPosition{0x35, "Backquote", 0x29},     KeyPosition{0xE1, "ShiftLeft", 0x2A},
    KeyPosition{0x31, "Backslash", 0x2B},     KeyPosition{0x32, "", 0x2B},  // the ISO key there
    KeyPosition{0x1D, "KeyZ", 0x2C},          KeyPosition{0x1B, "KeyX", 0x2D},
    KeyPosition{0x06, "KeyC", 0x2E},          KeyPosition{0x19, "KeyV", 0x2F},
    KeyPosition{0x05, "KeyB", 0x30},          KeyPosition{0x11, "KeyN", 0x31},
    KeyPosition{0x10, "KeyM", 0x32},          KeyPosition{0x36, "Comma", 0x33},
    KeyPosition{0x37, "Period", 0x34},        KeyPosition{0x38, "Slash", 0x35},
    KeyPosition{0xE5, "ShiftRight", 0x36},    KeyPosition{0x55, "NumpadMultiply", 0x37},
    KeyPosition{0xE2, "AltLeft", 0x38},       KeyPosition{0x2C, "Space", 0x39},
    KeyPosition{0x39, "CapsLock", 0x3A},      KeyPosition{0x3A, "F1", 0x3B},
    KeyPosition{0x3B, "F2", 0x3C},            KeyPosition{0x3C, "F3", 0x3D},
    KeyPosition{0x3D, "F4", 0x3E},            KeyPosition{0x3E, "F5", 0x3F},
    KeyPosition{0x3F, "F6", 0x40},            KeyPosition{0x40, "F7", 0x41},
    KeyPosition{0x41, "F8", 0x42},            KeyPosition{0x42, "F9", 0x43},
    KeyPosition{0x43, "F10", 0x44},           KeyPosition{0x53, "NumLock", 0x45},
    KeyPosition{0x47, "ScrollLock", 0x46},    KeyPosition{0x5F, "Numpad7", 0x47},
    KeyPosition{0x60, "Numpad8", 0x48},       KeyPosition{0x61, "Numpad9", 0x49},
    KeyPosition{0x56, "NumpadSubtract", 0x4A}, KeyPosition{0x5C, "Numpad4", 0x4B},
    KeyPosition{0x5D, "Numpad5", 0x4C},       KeyPosition{0x5E, "Numpad6", 0x4D},
    KeyPosition{0x57, "NumpadAdd", 0x4E},     KeyPosition{0x59, "Numpad1", 0x4F},
    KeyPosition{0x5A, "Numpad2", 0x50},       KeyPosition{0x5B, "Numpad3", 0x51},
    KeyPosition{0x62, "Numpad0", 0x52},       KeyPosition{0x63, "NumpadDecimal", 0x53},
    KeyPosition{0x64, "IntlBackslash", 0x56}, KeyPosition{0x44, "F11", 0x57},
    KeyPosition{0x45, "F12", 0x58},
    // The AT's extra keys, sent behind E0h.
    KeyPosition{0x58, "NumpadEnter", 0x1C},   KeyPosition{0xE4, "ControlRight", 0x1D},
    KeyPosition{0x54, "NumpadDivide", 0x35},  KeyPosition{0xE6, "AltRight", 0x38},
    KeyPosition{0x4A, "Home", 0x47},          KeyPosition{0x52, "ArrowUp", 0x48},
    KeyPosition{0x4B, "PageUp", 0x49},        KeyPosition{0x50, "ArrowLeft", 0x4B},
    KeyPosition{0x4F, "ArrowRight", 0x4D},    KeyPosition{0x4D, "End", 0x4F},
    KeyPosition{0x51, "ArrowDown", 0x50},     KeyPosition{0x4E, "PageDown", 0x51},
    KeyPosition{0x49, "Insert", 0x52},        KeyPosition{0x4C, "Delete", 0x53},
};

// Keys that mean something beyond their make code: Break, Alt+Enter, Ctrl+F5 and Ctrl+F6.
constexpr std::uint16_t kUsagePause = 0x48;
constexpr std::uint16_t kUsageScrollLock = 0x47;
constexpr std::uint16_t kUsageEnter = 0x28;
constexpr std::uint16_t kUsageNumpadEnter = 0x58;
constexpr std::uint16_t kUsageF5 = 0x3E;
constexpr std::uint16_t kUsageF6 = 0x3F;
constexpr std::uint16_t kUsages = 0x100;

// Indexed by usage so a key event costs one look-up; 0 marks a key with no make code.
constexpr std::array<std::uint8_t, kUsages> kMakeCodes = [] {
  std::array<std::uint8_t, kUsages> codes{};
  for (const KeyPosition& k : kKeys) codes[k.usage] = k.makeCode;
  return codes;
}();

// Ctrl+Pause is Break on the AT keyboard; on the PC/XT keyboard it was Ctrl+Scroll Lock, and
// some laptops still only have that.
bool IsBreakKey(const HostKey& key) {
  return key.ctrl && (key.usage == kUsagePause || key.usage == kUsageScrollLock);
}

bool IsEnter(std::uint16_t usage) { return usage == kUsageEnter || usage == kUsageNumpadEnter; }

// A key that with its modifier held is the front end's: its first press acts, and the key stays
// the front end's until it is released, repeats included. Nothing when the key is not taken.
std::optional<KeyAction> FrontEndChord(const HostKey& key, bool modifierHeld, KeyAction::Kind kind, bool& taken) {
  if (key.down && modifierHeld) {
    const bool first = !taken && !key.repeat;
    taken = true;
    return first ? KeyAction{kind, {}} : KeyAction{};
  }
  if (!taken) return std::nullopt;
  if (!key.down) taken = false;
  return KeyAction{};
}

}  // namespace

std::optional<std::uint8_t> MakeCodeForUsage(std::uint16_t usage) {
  if (usage >= kUsages || kMakeCodes[usage] == 0) return std::nullopt;
  return kMakeCodes[usage];
}

std::optional<std::uint16_t> UsageForKeyCode(std::string_view code) {
  if (code == "Pause") return kUsagePause;
  if (code.empty()) return std::nullopt;
  for (const KeyPosition& k : kKeys) {
    if (k.code == code) return k.usage;
  }
  return std::nullopt;
}

KeyAction HostKeyMeaning::Translate(const HostKey& key) {
  if (IsEnter(key.usage)) {
    if (auto action = FrontEndChord(key, key.alt, KeyAction::Kind::kToggleFullScreen, enterTaken_)) return *action;
  }
  if (key.usage == kUsageF5) {
    if (auto action = FrontEndChord(key, key.ctrl, KeyAction::Kind::kScreenshot, f5Taken_)) return *action;
  }
  if (key.usage == kUsageF6) {
    if (auto action = FrontEndChord(key, key.ctrl, KeyAction::Kind::kNextLook, f6Taken_)) return *action;
  }
  if (IsBreakKey(key)) {
    if (!key.down || key.repeat) return {};
    return {KeyAction::Kind::kMachine, {pc::KeyEvent::Kind::kCtrlBreak, 0}};
  }
  const auto make = MakeCodeForUsage(key.usage);
  if (!make) return {};
  // A repeat is the keyboard's typematic action: the make code again, and the BIOS stores
  // another keystroke.
  return {KeyAction::Kind::kMachine, {key.down ? pc::KeyEvent::Kind::kDown : pc::KeyEvent::Kind::kUp, *make}};
}

}  // namespace frontend
