// The SDL window: a 960x720 resizable window whose own surface we draw the stretched frame into.
// The window-surface path skips SDL's renderers, which on X11 without a GPU cost many times
// what the show does; with only the changed rows sent, a frame costs little more than a copy.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/window/frame_scaler.h"
#include "pc/dac.h"
#include "pc/vga.h"

namespace window {

inline constexpr int kDefaultWidth = 960;
inline constexpr int kDefaultHeight = 720;
inline constexpr const char* kWindowTitle = "BOH intro";

class WindowPresenter {
 public:
  // Opens the window, or returns nothing with SDL's reason in `error`.
  static std::unique_ptr<WindowPresenter> Open(std::string& error);
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;
  // Closes the window.
  ~WindowPresenter();

  // Shows the frame the display shows now: the screen through the DAC, black while the refresh
  // is off or the card is in text mode.
  // Takes the card's note of what was written since the last frame shown.
  void Present(pc::Vga& vga, const pc::Dac& dac);
  // Sends the last frame again, whole: the window was uncovered, resized or changed mode.
  void Redraw();
  void ToggleFullScreen();
  SDL_Window* Window() const { return window_; }

 private:
  explicit WindowPresenter(SDL_Window* window) : window_(window) {}
  bool AcquireSurface();
  void UpdateColours(const pc::Dac& dac, bool blank);
  void Send(const std::vector<Area>& areas);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's; SDL owns it
  // A 32-bit stand-in drawn into when the window's surface has another depth, then blitted.
  SDL_Surface* shadow_ = nullptr;
  PixelTarget target_{};
  std::uint32_t black_ = 0;
  FrameScaler scaler_;
  ColourTable colours_{};
  // What colours_ was built from; the DAC counts its changes, so a still palette costs nothing.
  std::uint64_t coloursGeneration_ = 0;
  bool coloursBlank_ = false;
  bool coloursValid_ = false;
  // Whether the last frame drawn was the blank one rather than the card's screen.
  bool shownBlank_ = false;
  std::vector<SDL_Rect> rects_;
};

}  // namespace window
