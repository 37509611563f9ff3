// The program's heap on DOS: a block is a segment of DOS's own memory (interrupt 21h, 48h and
// 49h), zeroed as the emulated PC's heap gives it, and reached far.
#pragma once

#include <cstdint>

#include "dos/far_memory.h"

namespace dos {

class Heap {
 public:
  // At most 65535 bytes; a null address when DOS has no block that large.
  FarAddress GetMem(std::uint32_t size);
  void FreeMem(FarAddress block);
};

}  // namespace dos
