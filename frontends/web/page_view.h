// The picture as the visitor sees it: the monitor image in the chosen look, drawn by the same
// MonitorView and frame scaler as the window's and the recordings', at the size of the page's
// picture box in device pixels, into canvas#view; only the box around what changed goes to the
// canvas, in one put (each put costs the browser a pass of its own, more than the pixels between
// the areas of one frame).
// canvas#screen keeps the exact 320x200 frame beside it, unseen; it too is given only the box of
// the screen that changed, from the same pixels on the wasm's side, redrawn only there.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/shared/monitor_view.h"
#include "frontends/shared/frame_image.h"
#include "pc/dac.h"
#include "pc/vga.h"

namespace web {

class PageView {
 public:
  PageView();

  // What the display shows now, on both canvases.
  void Present(pc::Vga& vga, const pc::Dac& dac);
  // The frame last shown, drawn again whole: the box's size or the look changed while the show
  // was not drawing (held, or between two frames).
  void Redraw();

 private:
  // The target at the box's size now, in the look the page has chosen.
  frontend::PixelTarget Target();
  void Put(const std::vector<frontend::Area>& changed);

  frontend::MonitorView view_;
  frontend::FrameImage screen_{frontend::AsRgba};
  std::vector<std::uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  bool shown_ = false;
};

}  // namespace web
