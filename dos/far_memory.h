// Memory outside the program's own segment, reached the real-mode way: a segment register loaded
// for the access and a 16-bit offset. The program's code, data and stack share one 64 KiB
// segment; the graphics window (A000h), the text screen (B800h) and the picture's block from
// DOS lie in segments of their own, which a near pointer cannot reach. Offsets are 16 bits and
// wrap at 65536 within the segment, as the card's window does; no access here forms an address
// past it, so the code runs on a 386 in real mode and under a memory manager in V86 mode alike.
//
// FS carries the segment of a single access, ES the destination of a block operation (saved and
// given back, as the compiler keeps ES equal to DS); the compiler itself uses neither FS nor GS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace dos {

inline constexpr std::uint16_t kGraphicsSegment = 0xA000;
inline constexpr std::uint16_t kTextSegment = 0xB800;

inline std::uint8_t FarPeek(std::uint16_t segment, std::uint16_t offset) {
  std::uint8_t value;
  asm volatile("movw %1, %%fs\n\tmovb %%fs:(%%bx), %0" : "=q"(value) : "rm"(segment), "b"(offset));
  return value;
}

inline void FarPoke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  asm volatile("movw %0, %%fs\n\tmovb %2, %%fs:(%%bx)" : : "rm"(segment), "b"(offset), "q"(value));
}

// Fills count bytes (at most 65535) from segment:offset on.
void FarFill(std::uint16_t segment, std::uint16_t offset, std::uint16_t count, std::uint8_t value);
// Moves count bytes (at most 65535) within one segment, overlap-safe.
void FarMove(std::uint16_t segment, std::uint16_t from, std::uint16_t to, std::uint16_t count);
// The program's own data segment, where its near pointers point.
std::uint16_t DataSegment();

// Where bytes are: a segment and an offset. A near pointer of the program converts to one.
struct FarAddress {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;

  FarAddress() = default;
  FarAddress(std::uint16_t inSegment, std::uint16_t atOffset) : segment(inSegment), offset(atOffset) {}
  FarAddress(std::uint8_t* near)  // NOLINT: a near pointer is a far address in the data segment
      : segment(DataSegment()), offset(static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(near))) {}

  std::uint8_t operator[](std::uint32_t i) const { return FarPeek(segment, static_cast<std::uint16_t>(offset + i)); }
  bool operator==(std::nullptr_t) const { return segment == 0 && offset == 0; }
};
// Never the other way: a far address made near would lose its segment.
static_assert(!std::is_convertible_v<FarAddress, const std::uint8_t*>);

}  // namespace dos
