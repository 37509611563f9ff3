// The machine the show plays on, the build's choice: the emulated PC (pc/machine.h) in every
// program but the DOS one, which is built with INTRO_DOS_MACHINE and plays on the real PC
// (dos/dos_machine.h). The show names only intro::Machine and the operations both offer, so
// the emulated builds compile what they compiled before.
//
// MemoryAddress is where the show's bytes are: a pointer on the emulated PC; a segment and an
// offset on the real one, where a heap block lies in a segment of its own, past the program's.
#pragma once

#include <cstdint>

#if defined(INTRO_DOS_MACHINE)
#include "dos/dos_machine.h"
namespace intro {
using Machine = dos::Machine;
using MemoryAddress = dos::FarAddress;
}  // namespace intro
#else
#include "pc/machine.h"
namespace intro {
using Machine = pc::Machine;
using MemoryAddress = std::uint8_t*;
}  // namespace intro
#endif
