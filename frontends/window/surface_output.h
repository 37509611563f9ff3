// The window's own SDL surface as the output: SDL's window-surface path skips its renderers,
// which on X11 without a GPU cost many times what the show does, and on X11 it already hands the
// pixels over through memory shared with the server. With only the changed areas sent, a frame
// costs little more than a copy.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "frontends/shared/frame_scaler.h"

namespace window {

// The block of pixels to draw the next frame into.
struct OutputTarget {
  frontend::PixelTarget pixels;
  // The block is new or its contents were lost: it must be drawn whole.
  bool fresh = false;
};

class SurfaceOutput {
 public:
  explicit SurfaceOutput(SDL_Window* window) : window_(window) {}
  SurfaceOutput(const SurfaceOutput&) = delete;
  SurfaceOutput& operator=(const SurfaceOutput&) = delete;
  ~SurfaceOutput();

  // The block for the window's current size, ready to be drawn into; nothing while the window
  // has none (it is being resized away).
  std::optional<OutputTarget> Acquire();
  // A colour as a pixel of the block's format.
  std::uint32_t Pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const;
  // Shows these areas of the block.
  void Send(const std::vector<frontend::Area>& areas);

 private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;  // the window's; SDL owns it
  // A 32-bit stand-in drawn into when the window's surface has another depth, then blitted.
  SDL_Surface* shadow_ = nullptr;
  frontend::PixelTarget target_{};
  std::vector<SDL_Rect> rects_;
};

}  // namespace window
