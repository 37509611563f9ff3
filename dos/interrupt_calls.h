// Calls of the BIOS and of DOS through their software interrupts, with the four general
// registers in and out and the carry flag out (set: DOS failed the call, AX holds the error).
// Some BIOSes do not keep BP across interrupt 10h, so it is kept here.
#pragma once

#include <cstdint>

namespace dos {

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
