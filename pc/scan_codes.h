// The keyboard's make codes, scan-code set 1: what port 60h gives when a key goes down.
#pragma once

#include <cstdint>

namespace pc {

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

}  // namespace pc
