// Calls of the BIOS and of DOS through their software interrupts, with the four general
// registers in and out and the carry flag out (set: DOS failed the call, AX holds the error).
// Some BIOSes do not keep BP across interrupt 10h, so it is kept here.
#pragma once

#include <cstdint>

namespace dos {

// The services called, by the number each takes in AH.
namespace video {
inline constexpr std::uint8_t kSetCursor = 0x02;  // DH row, DL column, BH page
}  // namespace video
namespace keyboard {
inline constexpr std::uint8_t kReadKey = 0x00;    // AL character, AH scan code
inline constexpr std::uint8_t kKeyStatus = 0x01;  // zero flag clear: a key is waiting
}  // namespace keyboard
namespace dos_call {
inline constexpr std::uint8_t kSetVector = 0x25;
inline constexpr std::uint8_t kGetTime = 0x2C;
inline constexpr std::uint8_t kGetVector = 0x35;
inline constexpr std::uint8_t kOpen = 0x3D;
inline constexpr std::uint8_t kClose = 0x3E;
inline constexpr std::uint8_t kRead = 0x3F;
inline constexpr std::uint8_t kWrite = 0x40;
inline constexpr std::uint8_t kSeek = 0x42;
inline constexpr std::uint8_t kAllocate = 0x48;
inline constexpr std::uint8_t kFree = 0x49;
inline constexpr std::uint8_t kResize = 0x4A;
inline constexpr std::uint8_t kTerminate = 0x4C;
}  // namespace dos_call

// AX for service `function` with `al` in AL.
constexpr std::uint16_t Ax(std::uint8_t function, std::uint8_t al = 0) {
  return static_cast<std::uint16_t>(function << 8 | al);
}

struct Registers {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
  bool carry = false;
  bool zero = false;
};

template <std::uint8_t kVector>
void Interrupt(Registers& r) {
  std::uint16_t carry;
  std::uint16_t zero;
  asm volatile(
      "pushw %%bp\n\tint %[vector]\n\tpopw %%bp\n\t"
      "movw $0, %[zero]\n\tjnz 1f\n\tmovw $1, %[zero]\n1:\t"
      "sbbw %[carry], %[carry]"
      : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), [carry] "=&S"(carry), [zero] "=&D"(zero)
      : [vector] "i"(kVector)
      : "cc", "memory");
  r.carry = carry != 0;
  r.zero = zero != 0;
}

inline void VideoService(Registers& r) { Interrupt<0x10>(r); }
inline void KeyboardService(Registers& r) { Interrupt<0x16>(r); }
inline void DosService(Registers& r) { Interrupt<0x21>(r); }

}  // namespace dos
