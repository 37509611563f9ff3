#include "dos/far_memory.h"

namespace dos {

void FarFill(std::uint16_t segment, std::uint16_t offset, std::uint16_t count, std::uint8_t value) {
  asm volatile("pushw %%es\n\tmovw %3, %%es\n\trep stosb\n\tpopw %%es"
               : "+D"(offset), "+c"(count)
               : "a"(value), "r"(segment)  // a register: a stack operand would move with the push
               : "memory");
}

// Forward when the block moves down, backward (from its last byte) when it moves up.
void FarMove(std::uint16_t segment, std::uint16_t from, std::uint16_t to, std::uint16_t count) {
  if (count == 0 || from == to) return;
  if (from > to) {
    asm volatile("pushw %%ds\n\tpushw %%es\n\tmovw %3, %%ds\n\tmovw %3, %%es\n\trep movsb\n\tpopw %%es\n\tpopw %%ds"
                 : "+S"(from), "+D"(to), "+c"(count)
                 : "r"(segment)
                 : "memory");
    return;
  }
  from = static_cast<std::uint16_t>(from + count - 1);
  to = static_cast<std::uint16_t>(to + count - 1);
  asm volatile(
      "pushw %%ds\n\tpushw %%es\n\tmovw %3, %%ds\n\tmovw %3, %%es\n\tstd\n\trep movsb\n\tcld\n\tpopw %%es\n\tpopw %%ds"
      : "+S"(from), "+D"(to), "+c"(count)
      : "r"(segment)
      : "memory");
}

std::uint16_t DataSegment() {
  std::uint16_t segment;
  asm("movw %%ds, %0" : "=r"(segment));
  return segment;
}

}  // namespace dos
