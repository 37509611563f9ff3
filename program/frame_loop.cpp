#include "program/frame_loop.h"

#include "runtime/hardware.h"
#include "runtime/text_console.h"
#include "runtime/vga_routines.h"
#include "show_state/show_state.h"
#include "effects/band_cycling.h"
#include "effects/dot_logo.h"
#include "effects/scroller.h"
#include "effects/starfield.h"

namespace intro {

void DrainKeyboard() {
  while (KeyPressed()) ReadKey();
}

// Everything that changes the screen ahead of the beam comes before the wait; the movers and
// the new glyph column come right after it.
void RunFrameLoop() {
  ShowState& s = State();
  std::uint8_t& cycleCounter = s.cycleCounter;
  std::uint8_t& dotToggle = s.dotToggle;
  for (;;) {
    EnterStretch(Stretch::kFrameLoop);  // every pass starts from its state alone
    if (KeyPressed()) ReadKey();        // at most one character a frame
    ClearEntryColumn();
    if (cycleCounter == 3) {
      CycleBands();
      cycleCounter = 1;
    } else {
      ++cycleCounter;
    }
    ShiftStrip();
    WaitRetrace();
    MoveStars();
    if (dotToggle != 0) {
      MoveDots();
      dotToggle = 0;
    } else {
      dotToggle = 1;
    }
    AdvanceGlyph();
    DrawGlyphColumn();
    ++s.scroller.glyphColumn;
    if (PortIn(pc::kKeyboardDataPort) == pc::scan::kEsc) break;
  }
  DrainKeyboard();
}

}  // namespace intro
