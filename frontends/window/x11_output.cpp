#include "frontends/window/x11_output.h"

#include <SDL_syswm.h>

#if defined(INTRO_HAVE_XSHM) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <array>
#include <bit>
#define INTRO_X11_OUTPUT 1
#endif

namespace window {

#ifdef INTRO_X11_OUTPUT

namespace {

// XShmAttach fails with an X error on a server that cannot reach our memory; the error comes
// back asynchronously, so it is caught by a handler set around a round trip.
bool attachFailed = false;
int NoteAttachError(Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

// The shift of a colour mask of exactly eight bits, or -1.
int EightBitShift(unsigned long mask) {
  if (mask == 0) return -1;
  const int shift = std::countr_zero(mask);
  return (mask >> shift) == 0xFF ? shift : -1;
}

class X11Output : public FrameOutput {
  static constexpr int kHalves = 2;

 public:
  X11Output(SDL_Window* window, Display* display, Window xWindow, Visual* visual, int depth)
      : window_(window), display_(display), xWindow_(xWindow), visual_(visual), depth_(depth) {
    XGCValues values{};
    values.graphics_exposures = False;
    gc_ = XCreateGC(display_, xWindow_, GCGraphicsExposures, &values);
    redShift_ = EightBitShift(visual->red_mask);
    greenShift_ = EightBitShift(visual->green_mask);
    blueShift_ = EightBitShift(visual->blue_mask);
  }
  X11Output(const X11Output&) = delete;
  X11Output& operator=(const X11Output&) = delete;
  ~X11Output() override {
    DropImage();
    XFreeGC(display_, gc_);
  }

  bool UsableFormat() const { return redShift_ >= 0 && greenShift_ >= 0 && blueShift_ >= 0; }

  // The image: two halves of one row per source row, as wide as the window.
  bool MakeImage(int width) {
    DropImage();
    image_ = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment_,
                             static_cast<unsigned>(width), kHalves * pc::kScreenHeight);
    if (image_ == nullptr) return false;
    // Our stores write whole 32-bit pixels in the host's byte order.
    const int hostOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    if (image_->bits_per_pixel != 32 || image_->byte_order != hostOrder) {
      DropImage();
      return false;
    }
    segment_.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
      DropImage();
      return false;
    }
    segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    if (segment_.shmaddr == reinterpret_cast<char*>(-1)) {
      shmctl(segment_.shmid, IPC_RMID, nullptr);
      image_->data = nullptr;
      DropImage();
      return false;
    }
    attachFailed = false;
    const auto previous = XSetErrorHandler(NoteAttachError);
    const bool attached = XShmAttach(display_, &segment_) != 0;
    XSync(display_, False);
    XSetErrorHandler(previous);
    // Marked for removal now, the segment goes away by itself once both sides let go of it.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    attached_ = attached && !attachFailed;
    if (!attached_) {
      DropImage();
      return false;
    }
    width_ = width;
    return true;
  }

  std::optional<OutputTarget> Acquire() override {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);  // SDL keeps it from the server's events
    if (width <= 0 || height <= 0) return std::nullopt;
    bool fresh = false;
    if (image_ == nullptr || width != width_) {
      if (!MakeImage(width)) {
        failed_ = true;
        return std::nullopt;
      }
      fresh = true;
    }
    half_ = (half_ + 1) % kHalves;
    WaitUntilRead();
    windowWidth_ = width;
    windowHeight_ = height;
    const int pitch = image_->bytes_per_line / static_cast<int>(sizeof(std::uint32_t));
    std::uint32_t* top =
        reinterpret_cast<std::uint32_t*>(image_->data) + static_cast<std::ptrdiff_t>(half_) * pc::kScreenHeight * pitch;
    return OutputTarget{PixelTarget{top, pitch, width, pc::kScreenHeight}, height, fresh};
  }

  std::uint32_t Pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const override {
    return std::uint32_t{red} << redShift_ | std::uint32_t{green} << greenShift_ | std::uint32_t{blue} << blueShift_;
  }

  bool Failed() const override { return failed_; }

  void Send(const FrameScaler& scaler) override {
    if (image_ == nullptr) return;
    if (scaler.DrewWhole()) FillBars(scaler.Picture());
    const FrameScaler::RowStarts& rows = scaler.WindowRowStarts();
    const std::vector<Area>& areas = scaler.Changed();
    // Each changed source row goes to every window row it covers. The last request of the frame
    // asks the server to report when it is done with it, so that the next frame knows without a
    // round trip when it may draw into the image again.
    int remaining = 0;
    for (const Area& a : areas) {
      for (int y = a.y; y < a.y + a.height; ++y) remaining += rows[y + 1] - rows[y];
    }
    for (const Area& a : areas) {
      for (int y = a.y; y < a.y + a.height; ++y) {
        for (int row = rows[y]; row < rows[y + 1]; ++row) {
          const bool last = --remaining == 0;
          if (last) lastPut_[half_] = NextRequest(display_);
          XShmPutImage(display_, xWindow_, gc_, image_, a.x, half_ * pc::kScreenHeight + y, a.x, row,
                       static_cast<unsigned>(a.width), 1, last ? True : False);
        }
      }
    }
    XFlush(display_);
  }

 private:
  // The frames take turns with the image's halves, so the half drawn into now was last sent two
  // frames ago, and it may be drawn into once the server has answered that frame's last request.
  // Xlib notes each answer it reads, and the session reads them with the window's events; a
  // read that does not wait picks up one that has just arrived. Only a server that fell a whole
  // frame behind makes us wait.
  void WaitUntilRead() {
    const unsigned long last = lastPut_[half_];
    if (last == 0 || XLastKnownRequestProcessed(display_) >= last) return;
    XEventsQueued(display_, QueuedAfterReading);
    if (XLastKnownRequestProcessed(display_) >= last) return;
    XSync(display_, False);
  }

  void FillBars(const Area& picture) {
    XSetForeground(display_, gc_, Pixel(0, 0, 0));
    const auto fill = [&](int x, int y, int w, int h) {
      if (w > 0 && h > 0)
        XFillRectangle(display_, xWindow_, gc_, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    };
    fill(0, 0, windowWidth_, picture.y);
    fill(0, picture.y + picture.height, windowWidth_, windowHeight_ - picture.y - picture.height);
    fill(0, picture.y, picture.x, picture.height);
    fill(picture.x + picture.width, picture.y, windowWidth_ - picture.x - picture.width, picture.height);
  }

  void DropImage() {
    if (image_ == nullptr) return;
    if (attached_) {
      XShmDetach(display_, &segment_);
      XSync(display_, False);  // the server lets go of the memory before we do
    }
    if (image_->data != nullptr) shmdt(image_->data);
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
    attached_ = false;
    width_ = 0;
    lastPut_ = {};
  }

  SDL_Window* window_;
  Display* display_;
  Window xWindow_;
  Visual* visual_;
  int depth_;
  GC gc_{};
  int redShift_ = -1;
  int greenShift_ = -1;
  int blueShift_ = -1;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool attached_ = false;
  int width_ = 0;  // the image's
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  bool failed_ = false;
  int half_ = 0;  // the half of the image the current frame is drawn into
  // Per half, the request number of the last put of the frame last drawn there.
  std::array<unsigned long, kHalves> lastPut_{};
};

}  // namespace

std::unique_ptr<FrameOutput> OpenX11Output(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* display = info.info.x11.display;
  if (XShmQueryExtension(display) == False) return nullptr;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return nullptr;
  // SDL gives its windows a DirectColor visual where there is one, with colour ramps that leave
  // every level as it is: pixels then mean what they mean in true colour, as in SDL's own surface.
  if (attributes.visual == nullptr) return nullptr;
  if (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor) return nullptr;
  auto output = std::make_unique<X11Output>(window, display, info.info.x11.window, attributes.visual, attributes.depth);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (!output->UsableFormat() || !output->MakeImage(width)) return nullptr;
  return output;
}

#else

std::unique_ptr<FrameOutput> OpenX11Output(SDL_Window*) { return nullptr; }

#endif

}  // namespace window
