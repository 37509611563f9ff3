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

#include "pc/io_ports.h"
#include "pc/scan_codes.h"
#include "pc/state_bytes.h"

namespace pc {

inline constexpr std::uint8_t kBreakCodeBit = 0x80;
inline constexpr int kKeyBufferCapacity = 15;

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
