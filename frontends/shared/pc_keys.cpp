#include "frontends/shared/pc_keys.h"

#include <array>

#include "pc/keyboard.h"

namespace frontend {

namespace {

namespace scan = pc::scan;

struct KeyPosition {
  std::uint16_t usage;    // USB HID keyboard page
  std::string_view code;  // KeyboardEvent.code
  std::uint8_t makeCode;  // set 1
};

// USB numbers the keys of the main block letters first; set 1 numbers the keys of the PC/XT
// keyboard row by row, and the AT's added keys reuse the codes of the keypad keys that stand for
// them (the cursor block sends the keypad's codes behind E0h).
// A table laid out as it reads, which the formatter keeps.
// clang-format off
constexpr std::array kKeys = {
    KeyPosition{0x29, "Escape", scan::kEsc},                  KeyPosition{0x1E, "Digit1", scan::k1},
    KeyPosition{0x1F, "Digit2", scan::k2},                    KeyPosition{0x20, "Digit3", scan::k3},
    KeyPosition{0x21, "Digit4", scan::k4},                    KeyPosition{0x22, "Digit5", scan::k5},
    KeyPosition{0x23, "Digit6", scan::k6},                    KeyPosition{0x24, "Digit7", scan::k7},
    KeyPosition{0x25, "Digit8", scan::k8},                    KeyPosition{0x26, "Digit9", scan::k9},
    KeyPosition{0x27, "Digit0", scan::k0},                    KeyPosition{0x2D, "Minus", scan::kMinus},
    KeyPosition{0x2E, "Equal", scan::kEquals},                KeyPosition{0x2A, "Backspace", scan::kBackspace},
    KeyPosition{0x2B, "Tab", scan::kTab},                     KeyPosition{0x14, "KeyQ", scan::kQ},
    KeyPosition{0x1A, "KeyW", scan::kW},                      KeyPosition{0x08, "KeyE", scan::kE},
    KeyPosition{0x15, "KeyR", scan::kR},                      KeyPosition{0x17, "KeyT", scan::kT},
    KeyPosition{0x1C, "KeyY", scan::kY},                      KeyPosition{0x18, "KeyU", scan::kU},
    KeyPosition{0x0C, "KeyI", scan::kI},                      KeyPosition{0x12, "KeyO", scan::kO},
    KeyPosition{0x13, "KeyP", scan::kP},                      KeyPosition{0x2F, "BracketLeft", scan::kLeftBracket},
    KeyPosition{0x30, "BracketRight", scan::kRightBracket},   KeyPosition{0x28, "Enter", scan::kEnter},
    KeyPosition{0xE0, "ControlLeft", scan::kCtrl},            KeyPosition{0x04, "KeyA", scan::kA},
    KeyPosition{0x16, "KeyS", scan::kS},                      KeyPosition{0x07, "KeyD", scan::kD},
    KeyPosition{0x09, "KeyF", scan::kF},                      KeyPosition{0x0A, "KeyG", scan::kG},
    KeyPosition{0x0B, "KeyH", scan::kH},                      KeyPosition{0x0D, "KeyJ", scan::kJ},
    KeyPosition{0x0E, "KeyK", scan::kK},                      KeyPosition{0x0F, "KeyL", scan::kL},
    KeyPosition{0x33, "Semicolon", scan::kSemicolon},         KeyPosition{0x34, "Quote", scan::kQuote},
    KeyPosition{0x35, "Backquote", scan::kBackquote},         KeyPosition{0xE1, "ShiftLeft", scan::kLeftShift},
    KeyPosition{0x31, "Backslash", scan::kBackslash},
    KeyPosition{0x32, "", scan::kBackslash},  // the ISO key there
    KeyPosition{0x1D, "KeyZ", scan::kZ},                      KeyPosition{0x1B, "KeyX", scan::kX},
    KeyPosition{0x06, "KeyC", scan::kC},                      KeyPosition{0x19, "KeyV", scan::kV},
    KeyPosition{0x05, "KeyB", scan::kB},                      KeyPosition{0x11, "KeyN", scan::kN},
    KeyPosition{0x10, "KeyM", scan::kM},                      KeyPosition{0x36, "Comma", scan::kComma},
    KeyPosition{0x37, "Period", scan::kPeriod},               KeyPosition{0x38, "Slash", scan::kSlash},
    KeyPosition{0xE5, "ShiftRight", scan::kRightShift},
    KeyPosition{0x55, "NumpadMultiply", scan::kKeypadMultiply},
    KeyPosition{0xE2, "AltLeft", scan::kAlt},                 KeyPosition{0x2C, "Space", scan::kSpace},
    KeyPosition{0x39, "CapsLock", scan::kCapsLock},           KeyPosition{0x3A, "F1", scan::kF1},
    KeyPosition{0x3B, "F2", scan::kF2},                       KeyPosition{0x3C, "F3", scan::kF3},
    KeyPosition{0x3D, "F4", scan::kF4},                       KeyPosition{0x3E, "F5", scan::kF5},
    KeyPosition{0x3F, "F6", scan::kF6},                       KeyPosition{0x40, "F7", scan::kF7},
    KeyPosition{0x41, "F8", scan::kF8},                       KeyPosition{0x42, "F9", scan::kF9},
    KeyPosition{0x43, "F10", scan::kF10},                     KeyPosition{0x53, "NumLock", scan::kNumLock},
    KeyPosition{0x47, "ScrollLock", scan::kScrollLock},       KeyPosition{0x5F, "Numpad7", scan::kKeypad7},
    KeyPosition{0x60, "Numpad8", scan::kKeypad8},             KeyPosition{0x61, "Numpad9", scan::kKeypad9},
    KeyPosition{0x56, "NumpadSubtract", scan::kKeypadMinus},  KeyPosition{0x5C, "Numpad4", scan::kKeypad4},
    KeyPosition{0x5D, "Numpad5", scan::kKeypad5},             KeyPosition{0x5E, "Numpad6", scan::kKeypad6},
    KeyPosition{0x57, "NumpadAdd", scan::kKeypadPlus},        KeyPosition{0x59, "Numpad1", scan::kKeypad1},
    KeyPosition{0x5A, "Numpad2", scan::kKeypad2},             KeyPosition{0x5B, "Numpad3", scan::kKeypad3},
    KeyPosition{0x62, "Numpad0", scan::kKeypad0},             KeyPosition{0x63, "NumpadDecimal", scan::kKeypadPoint},
    KeyPosition{0x64, "IntlBackslash", scan::kIsoBackslash},  KeyPosition{0x44, "F11", scan::kF11},
    KeyPosition{0x45, "F12", scan::kF12},
    // The AT's extra keys, sent behind E0h.
    KeyPosition{0x58, "NumpadEnter", scan::kEnter},           KeyPosition{0xE4, "ControlRight", scan::kCtrl},
    KeyPosition{0x54, "NumpadDivide", scan::kSlash},          KeyPosition{0xE6, "AltRight", scan::kAlt},
    KeyPosition{0x4A, "Home", scan::kHome},                   KeyPosition{0x52, "ArrowUp", scan::kUp},
    KeyPosition{0x4B, "PageUp", scan::kPageUp},               KeyPosition{0x50, "ArrowLeft", scan::kLeft},
    KeyPosition{0x4F, "ArrowRight", scan::kRight},            KeyPosition{0x4D, "End", scan::kEnd},
    KeyPosition{0x51, "ArrowDown", scan::kDown},              KeyPosition{0x4E, "PageDown", scan::kPageDown},
    KeyPosition{0x49, "Insert", scan::kInsert},               KeyPosition{0x4C, "Delete", scan::kDelete},
};
// clang-format on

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
bool IsBreakKey(const HostKey& key) { return key.ctrl && (key.usage == kUsagePause || key.usage == kUsageScrollLock); }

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
