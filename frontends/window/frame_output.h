// Where the presenter's pixels go: the window's own SDL surface, or, on X11, an image that the X
// server shares with us and that it repeats rows from.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frontends/window/frame_scaler.h"

namespace window {

// The block of pixels to draw the next frame into.
struct OutputTarget {
  PixelTarget pixels;
  // 0 when the block is the whole window; otherwise the block holds each source row once and
  // the output repeats it down a window this tall.
  int rowsOnceForHeight = 0;
  // The block is new or its contents were lost: it must be drawn whole.
  bool fresh = false;
};

class FrameOutput {
 public:
  virtual ~FrameOutput() = default;
  // The block for the window's current size, ready to be drawn into; nothing while the window
  // has none (it is being resized away).
  virtual std::optional<OutputTarget> Acquire() = 0;
  // A colour as a pixel of the block's format.
  virtual std::uint32_t Pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const = 0;
  // Shows what the scaler just drew: its changed areas, and the bars too when it drew all.
  virtual void Send(const FrameScaler& scaler) = 0;
  // The output can no longer draw (the X server refused a new image): another must take over.
  virtual bool Failed() const { return false; }
};

}  // namespace window
