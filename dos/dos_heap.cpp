#include "dos/dos_heap.h"

#include "dos/interrupt_calls.h"

namespace dos {

FarAddress Heap::GetMem(std::uint32_t size) {
  if (size == 0 || size > 0xFFFF) return {};
  Registers r{.ax = 0x4800, .bx = static_cast<std::uint16_t>((size + 15) / 16)};
  DosService(r);
  if (r.carry) return {};
  FarFill(r.ax, 0, static_cast<std::uint16_t>(size), 0);
  return {r.ax, 0};
}

void Heap::FreeMem(FarAddress block) {
  if (block == nullptr) return;
  std::uint16_t ax = 0x4900;
  asm volatile("pushw %%es\n\tmovw %1, %%es\n\tint $0x21\n\tpopw %%es"
               : "+a"(ax)
               : "r"(block.segment)
               : "cc", "memory");
}

}  // namespace dos
