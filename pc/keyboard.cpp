#include "pc/keyboard.h"

namespace pc {

namespace {

// Characters of the main block by make code, unshifted and shifted (US layout).
constexpr char kPlain[0x3A] = {0,   27,  '1', '2', '3', '4', '5', '6', '7', '8', '9',  '0', '-', '=',  8,
                               9,   'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p',  '[', ']', 13,   0,
                               'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', ';', '\'', '`', 0,   '\\', 'z',
                               'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '/', 0,   '*',  0,   ' '};
constexpr char kShifted[0x3A] = {0,   27,  '!', '@', '#', '$', '%', '^', '&', '*', '(', ')', '_', '+', 8,
                                 0,   'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '{', '}', 13,  0,
                                 'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', ':', '"', '~', 0,   '|', 'Z',
                                 'X', 'C', 'V', 'B', 'N', 'M', '<', '>', '?', 0,   '*', 0,   ' '};

bool IsModifier(std::uint8_t make) {
  return make == scan::kCtrl || make == scan::kLeftShift || make == scan::kRightShift || make == scan::kAlt ||
         make == scan::kCapsLock;
}

}  // namespace

std::optional<Keystroke> TranslateMakeCode(std::uint8_t makeCode, bool shift, bool ctrl) {
  if (IsModifier(makeCode) || makeCode == 0 || makeCode >= kBreakCodeBit) return std::nullopt;
  if (makeCode >= sizeof kPlain) return Keystroke{0, makeCode};  // function and cursor keys
  auto character = static_cast<std::uint8_t>(shift ? kShifted[makeCode] : kPlain[makeCode]);
  if (ctrl && character >= 'a' && character <= 'z') character = character - 'a' + 1;
  if (ctrl && character >= 'A' && character <= 'Z') character = character - 'A' + 1;
  return Keystroke{character, makeCode};
}

void Keyboard::Apply(const KeyEvent& e) {
  switch (e.kind) {
    case KeyEvent::Kind::kDown:
      KeyDown(e.makeCode);
      break;
    case KeyEvent::Kind::kUp:
      KeyUp(e.makeCode);
      break;
    case KeyEvent::Kind::kCtrlBreak:
      CtrlBreak();
      break;
  }
}

void Keyboard::KeyDown(std::uint8_t makeCode) {
  lastByte_ = makeCode;
  if (makeCode == scan::kLeftShift || makeCode == scan::kRightShift) shift_ = true;
  if (makeCode == scan::kCtrl) ctrl_ = true;
  if (auto k = TranslateMakeCode(makeCode, shift_, ctrl_)) Store(*k);
}

void Keyboard::KeyUp(std::uint8_t makeCode) {
  lastByte_ = static_cast<std::uint8_t>(makeCode | kBreakCodeBit);
  if (makeCode == scan::kLeftShift || makeCode == scan::kRightShift) shift_ = false;
  if (makeCode == scan::kCtrl) ctrl_ = false;
}

void Keyboard::CtrlBreak() {
  FlushBuffer();
  Store(Keystroke{0, 0});
  breakPending_ = true;
}

void Keyboard::Store(Keystroke k) {
  if (count_ == kKeyBufferCapacity) return;
  buffer_[(head_ + count_) % kKeyBufferCapacity] = k;
  ++count_;
}

std::optional<Keystroke> Keyboard::TakeKeystroke() {
  if (count_ == 0) return std::nullopt;
  const Keystroke k = buffer_[head_];
  head_ = (head_ + 1) % kKeyBufferCapacity;
  --count_;
  return k;
}

void Keyboard::Save(StateWriter& out) const {
  out.Number(lastByte_, 1);
  out.Flag(shift_);
  out.Flag(ctrl_);
  out.Flag(breakPending_);
  for (const Keystroke& k : buffer_) {
    out.Number(k.character, 1);
    out.Number(k.scanCode, 1);
  }
  out.Number(static_cast<std::uint64_t>(head_), 1);
  out.Number(static_cast<std::uint64_t>(count_), 1);
}

void Keyboard::Load(StateReader& in) {
  Keyboard loaded;
  loaded.lastByte_ = in.Byte("the keyboard port");
  loaded.shift_ = in.Flag("the shift state");
  loaded.ctrl_ = in.Flag("the Ctrl state");
  loaded.breakPending_ = in.Flag("the pending break");
  for (Keystroke& k : loaded.buffer_) {
    k.character = in.Byte("the key buffer");
    k.scanCode = in.Byte("the key buffer");
  }
  loaded.head_ = static_cast<int>(in.Number(1, 0, kKeyBufferCapacity - 1, "the key buffer's head"));
  loaded.count_ = static_cast<int>(in.Number(1, 0, kKeyBufferCapacity, "the key buffer's count"));
  if (in.ok()) *this = loaded;
}

}  // namespace pc
