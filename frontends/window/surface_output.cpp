#include "frontends/window/surface_output.h"

namespace window {

SurfaceOutput::~SurfaceOutput() {
  if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
}

// The window's surface is replaced whenever the window changes size; SDL hands out the same one
// until then, so asking every frame is cheap.
std::optional<OutputTarget> SurfaceOutput::Acquire() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return std::nullopt;
  if (surface == surface_ && surface->w == target_.width && surface->h == target_.height) {
    return OutputTarget{target_, false};
  }
  surface_ = surface;
  if (shadow_ != nullptr) {
    SDL_FreeSurface(shadow_);
    shadow_ = nullptr;
  }
  SDL_Surface* drawn = surface_;
  if (surface_->format->BytesPerPixel != sizeof(std::uint32_t)) {
    shadow_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (shadow_ == nullptr) return std::nullopt;
    drawn = shadow_;
  }
  target_ = {static_cast<std::uint32_t*>(drawn->pixels), drawn->pitch / static_cast<int>(sizeof(std::uint32_t)),
             drawn->w, drawn->h};
  return OutputTarget{target_, true};
}

std::uint32_t SurfaceOutput::Pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
  // The stand-in's format when there is one, else the window's; before the first Acquire, the
  // window's as SDL reports it.
  const SDL_Surface* drawn = shadow_ != nullptr ? shadow_ : surface_;
  if (drawn != nullptr) return SDL_MapRGB(drawn->format, red, green, blue);
  SDL_PixelFormat* format = SDL_AllocFormat(SDL_GetWindowPixelFormat(window_));
  if (format == nullptr) return 0;
  const std::uint32_t pixel = SDL_MapRGB(format, red, green, blue);
  SDL_FreeFormat(format);
  return pixel;
}

void SurfaceOutput::Send(const std::vector<frontend::Area>& areas) {
  if (areas.empty()) return;  // nothing moved: no traffic to the display at all
  rects_.clear();
  for (const frontend::Area& a : areas) rects_.push_back({a.x, a.y, a.width, a.height});
  if (shadow_ != nullptr) {
    for (SDL_Rect& r : rects_) {
      SDL_Rect to = r;
      SDL_BlitSurface(shadow_, &r, surface_, &to);
    }
  }
  SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

}  // namespace window
