// The frame loop: one pass per displayed frame, paced by the retrace, until the keyboard port
// shows ESC going down.
#pragma once

namespace intro {

void DrainKeyboard();
void RunFrameLoop();

}  // namespace intro
