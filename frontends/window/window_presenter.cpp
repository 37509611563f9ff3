#include "frontends/window/window_presenter.h"

#include <cstdlib>
#include <string_view>

#include "frontends/common/frame_colours.h"

namespace window {

namespace {

constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;

// What the display shows while the refresh is off or the card is in text mode: index 0 of a
// table that is all black.
const IndexedFrame kBlankFrame{};

// SDL falls back to these when it finds no display; a window there would play unseen.
bool IsHeadless(const char* driver) {
  const std::string_view name = driver != nullptr ? driver : "";
  return name == "offscreen" || name == "dummy" || name == "evdev";
}

bool ShowsGraphics(const pc::Vga& vga) { return vga.RefreshOn() && vga.Mode() == pc::VideoMode::kGraphics320x200; }

}  // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::Open(std::string& error) {
  // Without this SDL's X11 window surface goes through OpenGL, which costs far more than it saves.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The session handles Ctrl-C itself, to end the show the way the console does.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
  std::unique_ptr<WindowPresenter> presenter(new WindowPresenter(window));
  if (!presenter->AcquireSurface()) {
    error = SDL_GetError();
    return nullptr;
  }
  // The first drawing of the whole window is the slowest; done here, black, before the show's
  // clock starts, it cannot make the first frames late.
  presenter->Redraw();
  return presenter;
}

WindowPresenter::~WindowPresenter() {
  if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

// The window's surface is replaced whenever the window changes size; SDL hands out the same one
// until then, so asking every frame is cheap.
bool WindowPresenter::AcquireSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  if (surface == surface_ && surface->w == target_.width && surface->h == target_.height) return true;
  surface_ = surface;
  if (shadow_ != nullptr) {
    SDL_FreeSurface(shadow_);
    shadow_ = nullptr;
  }
  SDL_Surface* drawn = surface_;
  if (surface_->format->BytesPerPixel != sizeof(std::uint32_t)) {
    shadow_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (shadow_ == nullptr) return false;
    drawn = shadow_;
  }
  target_ = {static_cast<std::uint32_t*>(drawn->pixels), drawn->pitch / static_cast<int>(sizeof(std::uint32_t)),
             drawn->w, drawn->h};
  black_ = SDL_MapRGB(drawn->format, 0, 0, 0);
  coloursValid_ = false;
  scaler_.Invalidate();
  return true;
}

void WindowPresenter::UpdateColours(const pc::Dac& dac, bool blank) {
  if (coloursValid_ && blank == coloursBlank_ && (blank || dac.Generation() == coloursGeneration_)) return;
  const SDL_PixelFormat* format = (shadow_ != nullptr ? shadow_ : surface_)->format;
  if (blank) {
    colours_.fill(black_);
  } else {
    const frontend::Palette8 palette = frontend::PaletteAs8Bit(dac);
    for (int i = 0; i < pc::kDacEntries; ++i)
      colours_[i] = SDL_MapRGB(format, palette[i].r, palette[i].g, palette[i].b);
  }
  coloursGeneration_ = dac.Generation();
  coloursBlank_ = blank;
  coloursValid_ = true;
}

void WindowPresenter::Present(pc::Vga& vga, const pc::Dac& dac) {
  if (!AcquireSurface()) return;  // the window is being resized away; the next frame draws it
  const bool blank = !ShowsGraphics(vga);
  UpdateColours(dac, blank);
  const pc::RowSpans written = vga.Changes().Take();
  const std::uint8_t* frame = blank ? kBlankFrame.data() : vga.Window().data();
  // The card's note covers its own screen; a switch to or from the blank frame changes what
  // every row shows, so then every row is compared.
  const pc::RowSpans nothing{};
  const pc::RowSpans* looked = blank != shownBlank_ ? nullptr : blank ? &nothing : &written;
  shownBlank_ = blank;
  Send(scaler_.Draw(frame, colours_, target_, black_, looked));
}

void WindowPresenter::Redraw() {
  if (!AcquireSurface()) return;
  scaler_.Invalidate();
  const ColourTable colours = scaler_.ShownColours();
  Send(scaler_.Draw(scaler_.Shown().data(), colours, target_, black_));
}

void WindowPresenter::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Redraw();
}

void WindowPresenter::Send(const std::vector<Area>& areas) {
  if (areas.empty()) return;  // nothing moved: no traffic to the display at all
  rects_.clear();
  for (const Area& a : areas) rects_.push_back({a.x, a.y, a.width, a.height});
  if (shadow_ != nullptr) {
    for (SDL_Rect& r : rects_) {
      SDL_Rect to = r;
      SDL_BlitSurface(shadow_, &r, surface_, &to);
    }
  }
  SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

}  // namespace window
