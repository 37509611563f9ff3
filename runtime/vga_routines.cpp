#include "runtime/vga_routines.h"

#include "runtime/hardware.h"

namespace intro {

void SetRGB(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  PortOut(pc::kDacWriteIndexPort, index);
  PortOut(pc::kDacDataPort, red);
  PortOut(pc::kDacDataPort, green);
  PortOut(pc::kDacDataPort, blue);
}

// Tests the level of the bit, not its edge: inside a retrace it returns at once.
void WaitRetrace() {
  while ((PortIn(pc::kInputStatusPort) & pc::kRetraceBit) == 0) {
  }
  BoundMachine().RetraceWaitReturned();
}

void ScreenOff() {
  VideoInterrupt({.ax = pc::bios::kAlternateSelect << 8 | pc::bios::kRefreshOff, .bx = pc::bios::kRefreshControl});
}

void ScreenOn() {
  VideoInterrupt({.ax = pc::bios::kAlternateSelect << 8 | pc::bios::kRefreshOn, .bx = pc::bios::kRefreshControl});
}

void SetGraphMode() { VideoInterrupt({.ax = pc::bios::kSetMode13h}); }

void SetTextMode() { VideoInterrupt({.ax = pc::bios::kSetMode3}); }

// x + 256y + 64y in 16-bit arithmetic, the period way of forming 320y + x without a multiply.
void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour) {
  const auto row = static_cast<std::uint16_t>(y);
  const auto offset = static_cast<std::uint16_t>(static_cast<std::uint16_t>(x) + (row << 8) + (row << 6));
  ScreenPoke(offset, colour);
}

}  // namespace intro
