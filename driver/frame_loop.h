// The frame loop: one pass per displayed frame, paced by the retrace, until the keyboard port
// shows ESC going down.
#pragma once

#include <cstdint>

namespace intro {

extern std::uint8_t cycleCounter;  // 1, 2, 3, 1, ...: bands turn when it reaches 3
extern std::uint8_t dotToggle;     // 0 or 1: the dots move on every second frame

void DrainKeyboard();
void RunFrameLoop();

}  // namespace intro
