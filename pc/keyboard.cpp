/*
 * Turns key events into the byte seen at the data port and into keystrokes queued for the BIOS
 * calls. Apply passes each event to its handler; a key going down updates the port byte and shift
 * state, is translated, and is stored if it yields a keystroke. The queue is a ring described by a
 * head and a count, filled by Store and drained by TakeKeystroke in arrival order. Port byte and
 * queue are independent, so a key that stores nothing still shows at the port.
 */
#include "pc/keyboard.h"

namespace pc {

namespace {

// Characters of the main block by make code, unshifted and shifted (US layout).
constexpr char kPlain[0x3A] = {0,   27,  '1', '2', '3', '4', '5', '6', '7', '8', '9',  '0', '-', '=',  8,
                               9,   'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p',  '[', ']', 13,   0,
                               'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', ';', '\'', '`', 0,   '\\', 'z',
                               'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '/', 0,   '*',  0,   ' '};
// Indexed like kPlain and must stay the same length, since TranslateMakeCode checks the code
// against kPlain's size only.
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
  // This test also guards the lookups below: the tables end at 39h, so make code 48h gives
  // character 0 with scan code 48h.
  if (makeCode >= sizeof kPlain) return Keystroke{0, makeCode};  // function and cursor keys
  auto character = static_cast<std::uint8_t>(shift ? kShifted[makeCode] : kPlain[makeCode]);
  // Letters become control codes 1 to 26: Ctrl with 'c' gives 63h - 61h + 1 = 3. Other characters
  // pass unchanged. The result is below 'A', so the next line cannot convert it again.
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

// The port byte changes even when the keystroke is dropped because the buffer is full.
void Keyboard::KeyDown(std::uint8_t makeCode) {
  lastByte_ = makeCode;
  if (makeCode == scan::kLeftShift || makeCode == scan::kRightShift) shift_ = true;
  if (makeCode == scan::kCtrl) ctrl_ = true;
  if (auto k = TranslateMakeCode(makeCode, shift_, ctrl_)) Store(*k);
}

void Keyboard::KeyUp(std::uint8_t makeCode) {
  // Make code 1Eh shows as 9Eh. A release never touches the buffer.
  lastByte_ = static_cast<std::uint8_t>(makeCode | kBreakCodeBit);
  if (makeCode == scan::kLeftShift || makeCode == scan::kRightShift) shift_ = false;
  if (makeCode == scan::kCtrl) ctrl_ = false;
}

void Keyboard::CtrlBreak() {
  // Emptying first guarantees room for the 0/0 keystroke, which Store would drop if the buffer
  // were full. The flag then stays up until ClearBreak.
  FlushBuffer();
  Store(Keystroke{0, 0});
  breakPending_ = true;
}

void Keyboard::Store(Keystroke k) {
  if (count_ == kKeyBufferCapacity) return;
  // The free slot is counted from the head: head 13 with 4 waiting gives slot 17 % 15 = 2.
  // FlushBuffer can therefore zero the count alone and leave the head anywhere.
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

template <typename Io, typename Self>
void Keyboard::Fields(Io& io, Self& keyboard) {
  io.Field(keyboard.lastByte_, 1, "the keyboard port");
  io.Flag(keyboard.shift_, "the shift state");
  io.Flag(keyboard.ctrl_, "the Ctrl state");
  io.Flag(keyboard.breakPending_, "the pending break");
  io.Block(BytesOf(keyboard.buffer_), "the key buffer");
  // The head is a slot number and ends at 14, while the count may be 15 for a full buffer. A head
  // of 15 would make TakeKeystroke read past the array.
  io.Field(keyboard.head_, 1, "the key buffer's head", 0, kKeyBufferCapacity - 1);
  io.Field(keyboard.count_, 1, "the key buffer's count", 0, kKeyBufferCapacity);
}

// The template's body is in this source file, so the versions other files link to are instantiated
// here; only the reading one takes a keyboard it can change.
template void Keyboard::Fields(FieldsOut&, const Keyboard&);
template void Keyboard::Fields(FieldsIn&, Keyboard&);
template void Keyboard::Fields(FieldsLayout&, const Keyboard&);

}  // namespace pc
