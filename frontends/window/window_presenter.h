// The SDL window: a 960x720 resizable window that shows the frame stretched to 4:3 in one of the
// looks (frontends/looks/looks.h), centred, through the window's own SDL surface; only what changed
// since the frame before is drawn and sent.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frontends/shared/frame_colours.h"
#include "frontends/shared/monitor_view.h"
#include "frontends/window/surface_output.h"
#include "pc/dac.h"
#include "pc/vga.h"

namespace window {

inline constexpr int kDefaultWidth = 960;
inline constexpr int kDefaultHeight = 720;
inline constexpr const char* kWindowTitle = "BOH intro";

class WindowPresenter {
 public:
  // Opens the window, or returns nothing with SDL's reason in `error`.
  static std::unique_ptr<WindowPresenter> Open(frontend::Look look, std::string& error);
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;
  // Closes the window.
  ~WindowPresenter();

  // Shows the frame the display shows now (frontends/shared/monitor_image.h). Takes the card's note
  // of what was written since.
  void Present(pc::Vga& vga, const pc::Dac& dac);
  // Sends the last frame again, whole: the window was uncovered, resized or changed mode.
  void Redraw();
  void ToggleFullScreen();
  frontend::Look GetLook() const { return view_.GetLook(); }
  // Shows the last frame again in `look`, and every frame after.
  void SetLook(frontend::Look look);
  SDL_Window* Window() const { return window_; }

  // The frame the window shows, as colour indices and the colours they stood for.
  const frontend::IndexedFrame& ShownFrame() const { return view_.ShownFrame(); }
  const frontend::Palette8& ShownPalette() const { return view_.ShownPalette(); }

 private:
  WindowPresenter(SDL_Window* window, frontend::Look look)
      : window_(window),
        output_(window),
        view_(look, [this](const frontend::Rgb& c) { return output_.Pixel(c.r, c.g, c.b); }) {}
  // The output's block for the next drawing, laid out for the window's size; nothing while the
  // window has none.
  std::optional<frontend::PixelTarget> Prepare();

  SDL_Window* window_ = nullptr;
  // The window's size before it went full screen, given back when it returns.
  int windowedWidth_ = kDefaultWidth;
  int windowedHeight_ = kDefaultHeight;
  SurfaceOutput output_;
  frontend::MonitorView view_;
};

}  // namespace window
