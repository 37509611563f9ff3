/*
 * Takes blocks from DOS in whole paragraphs, clears the bytes asked for, and gives a block back by
 * its segment alone, the one GetMem returned.
 */
#include "dos/dos_heap.h"

#include "dos/interrupt_calls.h"

namespace dos {

FarAddress Heap::GetMem(std::uint32_t size) {
  constexpr std::uint32_t kLargestBlock = 0xFFFF;  // one segment
  constexpr std::uint32_t kParagraph = 16;
  if (size == 0 || size > kLargestBlock) return {};
  // Rounded up to whole paragraphs: 17 bytes take 2, 65535 take 4096.
  Registers r{.ax = Ax(dos_call::kAllocate), .bx = static_cast<std::uint16_t>((size + kParagraph - 1) / kParagraph)};
  DosService(r);
  if (r.carry) return {};
  FarFill(r.ax, 0, static_cast<std::uint16_t>(size), 0);
  return {r.ax, 0};
}

void Heap::FreeMem(FarAddress block) {
  if (block == nullptr) return;
  std::uint16_t ax = Ax(dos_call::kFree);
  asm volatile("pushw %%es\n\tmovw %1, %%es\n\tint $0x21\n\tpopw %%es"
               : "+a"(ax)
               : "r"(block.segment)
               : "cc", "memory");
}

}  // namespace dos
