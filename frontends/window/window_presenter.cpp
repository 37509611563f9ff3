#include "frontends/window/window_presenter.h"

#include <cstdlib>
#include <string_view>

namespace window {

namespace {

constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;

// SDL falls back to these when it finds no display; a window there would play unseen.
bool IsHeadless(const char* driver) {
  const std::string_view name = driver != nullptr ? driver : "";
  return name == "offscreen" || name == "dummy" || name == "evdev";
}

}  // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::Open(frontend::Look look, std::string& error) {
  // Without this SDL's X11 window surface goes through OpenGL, which costs far more than it saves.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (IsHeadless(SDL_GetCurrentVideoDriver()) && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    error = "no display found (DISPLAY or WAYLAND_DISPLAY names none that answers)";
    SDL_Quit();
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                                        kDefaultHeight, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
  std::unique_ptr<WindowPresenter> presenter(new WindowPresenter(window, look));
  if (!presenter->Prepare()) {
    error = SDL_GetError();
    return nullptr;
  }
  // The first drawing of the whole window is the slowest; done here, black, before the show's
  // clock starts, it cannot make the first frames late.
  presenter->Redraw();
  return presenter;
}

WindowPresenter::~WindowPresenter() {
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

std::optional<frontend::PixelTarget> WindowPresenter::Prepare() {
  const std::optional<OutputTarget> target = output_.Acquire();
  if (!target) return std::nullopt;
  if (target->fresh) view_.Invalidate();
  return target->pixels;
}

void WindowPresenter::Present(pc::Vga& vga, const pc::Dac& dac) {
  const std::optional<frontend::PixelTarget> target = Prepare();
  if (!target) return;  // the window is being resized away; the notes wait for the next frame
  view_.Read(vga, dac);
  output_.Send(view_.Draw(*target));
}

void WindowPresenter::Redraw() {
  const std::optional<frontend::PixelTarget> target = Prepare();
  if (!target) return;
  output_.Send(view_.Redraw(*target));
}

void WindowPresenter::SetLook(frontend::Look look) {
  view_.SetLook(look);
  Redraw();
}

// Back from full screen, the window is given its size again: without a window manager the X
// server puts it back at that size, but SDL goes on believing in the full screen's and hands out
// a surface of that size, so a frame drawn into it would show cropped.
void WindowPresenter::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (full) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  } else {
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  Redraw();
}

}  // namespace window
