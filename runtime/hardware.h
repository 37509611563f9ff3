// The show's door to the machine: port reads and writes, the graphics window, the video BIOS,
// and the DOS services. Everything the show does to the hardware goes through here, to the
// machine of the show now playing: the emulated PC, or the real one in the DOS program
// (show_state/show_machine.h).
#pragma once

#include <cstdint>

#include "data/picture_layout.h"
#include "show_state/show_state.h"

namespace intro {

inline Machine& BoundMachine() { return State().machine; }

inline std::uint8_t PortIn(std::uint16_t port) { return BoundMachine().In(port); }
inline void PortOut(std::uint16_t port, std::uint8_t value) { BoundMachine().Out(port, value); }

// Screen memory at A000h; offsets are 16 bits and wrap at 65536.
inline std::uint8_t ScreenPeek(std::uint16_t offset) { return BoundMachine().ScreenRead(offset); }
inline void ScreenPoke(std::uint16_t offset, std::uint8_t value) { BoundMachine().ScreenWrite(offset, value); }
inline void ScreenFill(std::uint16_t offset, std::uint32_t count, std::uint8_t value) {
  BoundMachine().ScreenFill(offset, count, value);
}
// Overlap-safe block move within screen memory.
inline void ScreenMove(std::uint16_t from, std::uint16_t to, std::uint32_t count) {
  BoundMachine().ScreenMove(from, to, count);
}

inline void VideoInterrupt(const pc::VideoRegisters& registers) { BoundMachine().VideoBios(registers); }

}  // namespace intro
