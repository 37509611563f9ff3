// The window's own SDL surface as the output: SDL's window-surface path skips its renderers,
// which on X11 without a GPU cost many times what the show does; with only the changed rows
// sent, a frame costs little more than a copy.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "frontends/window/frame_output.h"

namespace window {

class SurfaceOutput : public FrameOutput {
 public:
  explicit SurfaceOutput(SDL_Window* window) : window_(window) {}
  SurfaceOutput(const SurfaceOutput&) = delete;
  SurfaceOutput& operator=(const SurfaceOutput&) = delete;
  ~SurfaceOutput() override;

  std::optional<OutputTarget> Acquire() override;
  std::uint32_t Pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const override;
  void Send(const FrameScaler& scaler) override;

 private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;  // the window's; SDL owns it
  // A 32-bit stand-in drawn into when the window's surface has another depth, then blitted.
  SDL_Surface* shadow_ = nullptr;
  PixelTarget target_{};
  std::vector<SDL_Rect> rects_;
};

}  // namespace window
