#include "program/show_sequence.h"

#include "runtime/hardware.h"
#include "runtime/pcx_display.h"
#include "runtime/pcx_palette.h"
#include "runtime/vga_routines.h"
#include "program/closing_screen.h"
#include "program/frame_loop.h"
#include "data/picture_file.h"
#include "show_state/show_state.h"
#include "effects/logo_wave.h"
#include "effects/palette_fades.h"
#include "effects/scroller.h"
#include "effects/stars_and_dots.h"

namespace intro {

void ClearBelowLogo() { ScreenFill(kBelowLogoOffset, kBelowLogoBytes, 0); }

void ClearFontStrip() { ScreenFill(kFontStripOffset, kFontStripBytes, 0); }

// Five runs of a 16-bit counter from 1 to 65535 with nothing in the loop: its length is the
// processor's, not a clock's. The machine charges the nominal PC's time for the passes.
void BusyPause() {
  for (int run = 1; run <= kPauseRuns; ++run) BoundMachine().SpendLoopPasses(kPausePassesPerRun);
}

// Steps 1-7: the picture drawn unseen, its font and palette taken, the logo alone on screen.
void LoadPicture() {
  SetGraphMode();               //  1
  ScreenOff();                  //  2
  ShowPcx(PictureFile);         //  3
  CaptureFont();                //  4
  LoadPcxPalette(PictureFile);  //  5
  ClearBelowLogo();             //  6
  ScreenOn();                   //  7
}

// Steps 8-16: the logo wave, the pause, the fade through white and the roll-up, in three
// stretches; a resumed show goes on from the one its state stands in.
void PlayOpening() {
  const Stretch from = State().stretch;
  if (from <= Stretch::kOpening) {
    EnterStretch(Stretch::kOpening);
    ResetPhases();            //  8
    WaveLogo(10, 300, 2, 1);  //  9: four passes of 72 frames
    WaveLogo(50, 220, 1, 1);
    WaveLogo(50, 220, 1, 2);
    WaveLogo(50, 220, 1, 3);
    BusyPause();       // 10
    CapturePalette();  // 11
    FadeToWhite();     // 12
  }
  if (from <= Stretch::kRedrawPicture) {
    EnterStretch(Stretch::kRedrawPicture);
    ShowPcx(PictureFile);  // 13: unseen on the white screen
    ClearFontStrip();      // 14
  }
  EnterStretch(Stretch::kFadeIn);
  FadeFromWhite();  // 15
  RollLogoUp();     // 16
}

// Steps 17-21: what the frame loop starts from.
void PrepareLoop() {
  ShowState& s = State();
  PutPixel(0, 135, 0);     // 17: the guard pixel below the strip's left end
  s.scroller.textPos = 0;  // 18
  s.scroller.glyphColumn = 9;
  s.scroller.glyphIndex = 0;
  s.scroller.textLine = 1;
  s.cycleCounter = 0;  // 19
  s.dotToggle = 0;
  InitStarsAndDots();  // 20
  DrainKeyboard();     // 21
}

// A new show starts at the first stretch; a resumed one (a saved state) at the stretch its state
// stands in, from that stretch's start.
void RunIntro() {
  const Stretch from = State().stretch;
  if (from <= Stretch::kLoadPicture) {
    EnterStretch(Stretch::kLoadPicture);
    LoadPicture();  //  1-7
  }
  if (from <= Stretch::kFadeIn) PlayOpening();  //  8-16
  if (from <= Stretch::kPrepareLoop) {
    EnterStretch(Stretch::kPrepareLoop);
    PrepareLoop();  // 17-21
  }
  if (from <= Stretch::kFrameLoop) RunFrameLoop();  // 22: each pass enters the stretch anew
  EnterStretch(Stretch::kClosingScreen);
  ShowClosingScreen();  // 23
}

}  // namespace intro
