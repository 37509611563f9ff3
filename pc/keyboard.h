// The keyboard: the controller's data port 60h and the BIOS keyboard buffer behind interrupt 16h.
//
// Port 60h returns the last byte the keyboard sent, in scan-code set 1: the make code when a key
// goes down, make + 80h when it comes up; reading it changes nothing. The BIOS turns make codes
// into keystrokes (character and scan code) with its own shift and control state and keeps up to
// 15 of them; a 16th is dropped, as the BIOS does with a beep. A key without a character (cursor,
// function keys) is stored with character 0. Ctrl-Break empties the buffer, stores a 0/0
// keystroke and raises the break flag that the console acts on at its next character read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "pc/state_bytes.h"

namespace pc {

inline constexpr std::uint16_t kKeyboardDataPort = 0x60;
inline constexpr std::uint8_t kBreakCodeBit = 0x80;
inline constexpr int kKeyBufferCapacity = 15;

// The make codes of set 1, by the key's place on the period keyboard (US legends). The AT's
// added keys send the code of the key they stand for behind E0h (the cursor block the keypad's,
// the right Ctrl and Alt the left ones'); the prefix is left out here, as the show never sees it.
namespace scan {
inline constexpr std::uint8_t kEsc = 0x01;
inline constexpr std::uint8_t k1 = 0x02;
inline constexpr std::uint8_t k2 = 0x03;
inline constexpr std::uint8_t k3 = 0x04;
inline constexpr std::uint8_t k4 = 0x05;
inline constexpr std::uint8_t k5 = 0x06;
inline constexpr std::uint8_t k6 = 0x07;
inline constexpr std::uint8_t k7 = 0x08;
inline constexpr std::uint8_t k8 = 0x09;
inline constexpr std::uint8_t k9 = 0x0A;
inline constexpr std::uint8_t k0 = 0x0B;
inline constexpr std::uint8_t kMinus = 0x0C;
inline constexpr std::uint8_t kEquals = 0x0D;
inline constexpr std::uint8_t kBackspace = 0x0E;
inline constexpr std::uint8_t kTab = 0x0F;
inline constexpr std::uint8_t kQ = 0x10;
inline constexpr std::uint8_t kW = 0x11;
inline constexpr std::uint8_t kE = 0x12;
inline constexpr std::uint8_t kR = 0x13;
inline constexpr std::uint8_t kT = 0x14;
inline constexpr std::uint8_t kY = 0x15;
inline constexpr std::uint8_t kU = 0x16;
inline constexpr std::uint8_t kI = 0x17;
inline constexpr std::uint8_t kO = 0x18;
inline constexpr std::uint8_t kP = 0x19;
inline constexpr std::uint8_t kLeftBracket = 0x1A;
inline constexpr std::uint8_t kRightBracket = 0x1B;
inline constexpr std::uint8_t kEnter = 0x1C;
inline constexpr std::uint8_t kCtrl = 0x1D;
inline constexpr std::uint8_t kA = 0x1E;
inline constexpr std::uint8_t kS = 0x1F;
inline constexpr std::uint8_t kD = 0x20;
inline constexpr std::uint8_t kF = 0x21;
inline constexpr std::uint8_t kG = 0x22;
inline constexpr std::uint8_t kH = 0x23;
inline constexpr std::uint8_t kJ = 0x24;
inline constexpr std::uint8_t kK = 0x25;
inline constexpr std::uint8_t kL = 0x26;
inline constexpr std::uint8_t kSemicolon = 0x27;
inline constexpr std::uint8_t kQuote = 0x28;
inline constexpr std::uint8_t kBackquote = 0x29;
inline constexpr std::uint8_t kLeftShift = 0x2A;
inline constexpr std::uint8_t kBackslash = 0x2B;
inline constexpr std::uint8_t kZ = 0x2C;
inline constexpr std::uint8_t kX = 0x2D;
inline constexpr std::uint8_t kC = 0x2E;
inline constexpr std::uint8_t kV = 0x2F;
inline constexpr std::uint8_t kB = 0x30;
inline constexpr std::uint8_t kN = 0x31;
inline constexpr std::uint8_t kM = 0x32;
inline constexpr std::uint8_t kComma = 0x33;
inline constexpr std::uint8_t kPeriod = 0x34;
inline constexpr std::uint8_t kSlash = 0x35;
inline constexpr std::uint8_t kRightShift = 0x36;
inline constexpr std::uint8_t kKeypadMultiply = 0x37;
inline constexpr std::uint8_t kAlt = 0x38;
inline constexpr std::uint8_t kSpace = 0x39;
inline constexpr std::uint8_t kCapsLock = 0x3A;
inline constexpr std::uint8_t kF1 = 0x3B;
inline constexpr std::uint8_t kF2 = 0x3C;
inline constexpr std::uint8_t kF3 = 0x3D;
inline constexpr std::uint8_t kF4 = 0x3E;
inline constexpr std::uint8_t kF5 = 0x3F;
inline constexpr std::uint8_t kF6 = 0x40;
inline constexpr std::uint8_t kF7 = 0x41;
inline constexpr std::uint8_t kF8 = 0x42;
inline constexpr std::uint8_t kF9 = 0x43;
inline constexpr std::uint8_t kF10 = 0x44;
inline constexpr std::uint8_t kNumLock = 0x45;
inline constexpr std::uint8_t kScrollLock = 0x46;
inline constexpr std::uint8_t kKeypad7 = 0x47;
inline constexpr std::uint8_t kKeypad8 = 0x48;
inline constexpr std::uint8_t kKeypad9 = 0x49;
inline constexpr std::uint8_t kKeypadMinus = 0x4A;
inline constexpr std::uint8_t kKeypad4 = 0x4B;
inline constexpr std::uint8_t kKeypad5 = 0x4C;
inline constexpr std::uint8_t kKeypad6 = 0x4D;
inline constexpr std::uint8_t kKeypadPlus = 0x4E;
inline constexpr std::uint8_t kKeypad1 = 0x4F;
inline constexpr std::uint8_t kKeypad2 = 0x50;
inline constexpr std::uint8_t kKeypad3 = 0x51;
inline constexpr std::uint8_t kKeypad0 = 0x52;
inline constexpr std::uint8_t kKeypadPoint = 0x53;
inline constexpr std::uint8_t kIsoBackslash = 0x56;  // the 102-key keyboard's key beside the left Shift
inline constexpr std::uint8_t kF11 = 0x57;
inline constexpr std::uint8_t kF12 = 0x58;
// The AT's cursor block, behind E0h.
inline constexpr std::uint8_t kHome = kKeypad7;
inline constexpr std::uint8_t kUp = kKeypad8;
inline constexpr std::uint8_t kPageUp = kKeypad9;
inline constexpr std::uint8_t kLeft = kKeypad4;
inline constexpr std::uint8_t kRight = kKeypad6;
inline constexpr std::uint8_t kEnd = kKeypad1;
inline constexpr std::uint8_t kDown = kKeypad2;
inline constexpr std::uint8_t kPageDown = kKeypad3;
inline constexpr std::uint8_t kInsert = kKeypad0;
inline constexpr std::uint8_t kDelete = kKeypadPoint;
}  // namespace scan

struct KeyEvent {
  enum class Kind : std::uint8_t { kDown, kUp, kCtrlBreak };
  static constexpr Kind kLastKind = Kind::kCtrlBreak;
  Kind kind = Kind::kDown;
  std::uint8_t makeCode = 0;
  bool operator==(const KeyEvent&) const = default;
};

struct Keystroke {
  std::uint8_t character = 0;
  std::uint8_t scanCode = 0;
};

class Keyboard {
 public:
  std::uint8_t ReadDataPort() const { return lastByte_; }

  void Apply(const KeyEvent& e);
  void KeyDown(std::uint8_t makeCode);
  void KeyUp(std::uint8_t makeCode);
  void CtrlBreak();

  // Interrupt 16h functions 01h and 00h.
  bool KeystrokeWaiting() const { return count_ > 0; }
  int KeystrokesWaiting() const { return count_; }
  std::optional<Keystroke> TakeKeystroke();

  bool BreakPending() const { return breakPending_; }
  void ClearBreak() { breakPending_ = false; }
  void FlushBuffer() { count_ = 0; }

  // The port's byte, the shift states and the key buffer (a saved state), listed once for
  // writing and reading (pc/state_bytes.h); reading checks each field.
  template <typename Io, typename Self>
  static void Fields(Io& io, Self& keyboard);

 private:
  void Store(Keystroke k);

  std::uint8_t lastByte_ = 0;
  bool shift_ = false;
  bool ctrl_ = false;
  bool breakPending_ = false;
  std::array<Keystroke, kKeyBufferCapacity> buffer_{};
  int head_ = 0;
  int count_ = 0;
};

// The BIOS's translation of a make code under the given shift state; character 0 for keys that
// have none. Returns nothing for keys that give no keystroke at all (shift, control, alt).
std::optional<Keystroke> TranslateMakeCode(std::uint8_t makeCode, bool shift, bool ctrl);

}  // namespace pc
