#include "dos/far_memory.h"

namespace dos {

namespace {

constexpr std::uint32_t kSegmentBytes = 0x10000;

// Four bytes at a time where the block does not cross the segment's end, where a double-word
// access would fault; byte by byte (offsets wrapping, as the card's window does) where it does.
bool FitsInSegment(std::uint16_t offset, std::uint16_t count) { return offset + std::uint32_t{count} <= kSegmentBytes; }

}  // namespace

void FarFill(std::uint16_t segment, std::uint16_t offset, std::uint16_t count, std::uint8_t value) {
  std::uint16_t bytes = count;
  std::uint16_t words = 0;
  if (FitsInSegment(offset, count)) {
    words = count / 4;
    bytes = count % 4;
  }
  const std::uint32_t pattern = value * 0x01010101u;
  // A register for the segment: a stack operand would move with the push.
  asm volatile(
      "pushw %%es\n\tmovw %[segment], %%es\n\tmovw %[words], %%cx\n\trep stosl\n\t"
      "movw %[bytes], %%cx\n\trep stosb\n\tpopw %%es"
      : "+D"(offset)
      : "a"(pattern), [segment] "r"(segment), [words] "r"(words), [bytes] "r"(bytes)
      : "cx", "memory");
}

// Forward when the block moves down, backward (from its last byte) when it moves up: then no
// byte is written before it is read, four at a time as one at a time.
void FarMove(std::uint16_t segment, std::uint16_t from, std::uint16_t to, std::uint16_t count) {
  if (count == 0 || from == to) return;
  std::uint16_t bytes = count;
  std::uint16_t words = 0;
  if (FitsInSegment(from, count) && FitsInSegment(to, count)) {
    words = count / 4;
    bytes = count % 4;
  }
  if (from > to) {
    asm volatile(
        "pushw %%ds\n\tpushw %%es\n\tmovw %[segment], %%ds\n\tmovw %[segment], %%es\n\t"
        "movw %[words], %%cx\n\trep movsl\n\tmovw %[bytes], %%cx\n\trep movsb\n\tpopw %%es\n\tpopw %%ds"
        : "+S"(from), "+D"(to)
        : [segment] "r"(segment), [words] "r"(words), [bytes] "r"(bytes)
        : "cx", "memory");
    return;
  }
  from = static_cast<std::uint16_t>(from + count - 1);
  to = static_cast<std::uint16_t>(to + count - 1);
  asm volatile(
      "pushw %%ds\n\tpushw %%es\n\tmovw %[segment], %%ds\n\tmovw %[segment], %%es\n\tstd\n\t"
      "movw %[bytes], %%cx\n\trep movsb\n\tsubw $3, %%si\n\tsubw $3, %%di\n\tmovw %[words], %%cx\n\trep movsl\n\t"
      "cld\n\tpopw %%es\n\tpopw %%ds"
      : "+S"(from), "+D"(to)
      : [segment] "r"(segment), [words] "r"(words), [bytes] "r"(bytes)
      : "cx", "memory");
}

std::uint16_t DataSegment() {
  std::uint16_t segment;
  asm("movw %%ds, %0" : "=r"(segment));
  return segment;
}

}  // namespace dos
