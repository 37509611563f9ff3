// The display unit's primitives: one DAC entry, the retrace wait, blanking, the two modes and a
// pixel. Each makes exactly the port and BIOS traffic its name promises and nothing more.
#pragma once

#include <cstdint>

namespace intro {

void SetRGB(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
void WaitRetrace();
void ScreenOff();
void ScreenOn();
void SetGraphMode();
void SetTextMode();
void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour);

}  // namespace intro
