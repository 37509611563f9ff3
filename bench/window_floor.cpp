// The floor the window's CPU is measured against (bench/window_cpu.sh with FLOOR=1): a bare X
// client that puts on its 960x720 window, at the display's 70.086 Hz, what the window puts each
// refresh of its loop, and does nothing else. The show is played first, unseen, through the
// window's own drawing (MonitorView, in BOH_INTRO_LOOK or sharp), and the areas each refresh
// changed kept with their pixels; then they are put round and round with XShmPutImage, one area
// a request and one XSync a refresh, as SDL's X11 window surface does. INTRO_FRAME_LOG gets a
// line a refresh, as from the window, so that the bench finds it in its loop.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "frontends/shared/monitor_view.h"
#include "host/disk_files.h"
#include "pc/machine.h"
#include "program/show.h"

#ifndef INTRO_PICTURE
#define INTRO_PICTURE "boh_j.dat"
#endif

namespace {

constexpr int kWidth = 960;  // the window's default size
constexpr int kHeight = 720;
constexpr std::int64_t kFirstKept = 1000;                        // refreshes: well into the loop
constexpr std::int64_t kKept = 700;                              // ten seconds of the loop, then again from the first
constexpr std::int64_t kRefreshNumerator = 359'200'000'000'000;  // ns a refresh: 359,200 / 25.175 MHz
constexpr std::int64_t kRefreshDenominator = 25'175'000;

struct PutArea {
  frontend::Area area;
  std::vector<std::uint32_t> pixels;  // its rows, one after the other
};
using Refresh = std::vector<PutArea>;

// Each refresh's changed areas as the window draws them, with their pixels.
class Recorder : public pc::MachineObserver {
 public:
  explicit Recorder(frontend::Look look)
      : view_(look, [](const frontend::Rgb& c) { return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b; }),
        image_(static_cast<std::size_t>(kWidth) * kHeight) {}

  void RetraceBegins(pc::Machine& machine, std::int64_t retrace) override {
    view_.Read(machine.vga(), machine.dac());
    const frontend::PixelTarget target{image_.data(), kWidth, kWidth, kHeight};
    const std::vector<frontend::Area>& areas = view_.Draw(target);
    if (retrace < kFirstKept) return;
    Refresh& refresh = refreshes.emplace_back();
    for (const frontend::Area& a : areas) {
      PutArea& put = refresh.emplace_back();
      put.area = a;
      for (int y = a.y; y < a.y + a.height; ++y) {
        const std::uint32_t* row = image_.data() + static_cast<std::ptrdiff_t>(y) * kWidth + a.x;
        put.pixels.insert(put.pixels.end(), row, row + a.width);
      }
    }
    if (static_cast<std::int64_t>(refreshes.size()) == kKept) machine.RequestStop("enough refreshes");
  }

  std::vector<Refresh> refreshes;

 private:
  frontend::MonitorView view_;
  std::vector<std::uint32_t> image_;
};

std::int64_t Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

void SleepUntil(std::int64_t ns) {
  const timespec t{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

}  // namespace

int main() {
  const char* lookName = std::getenv("BOH_INTRO_LOOK");
  const frontend::Look look = frontend::LookNamed(lookName != nullptr ? lookName : "").value_or(frontend::Look::kSharp);
  Recorder recorder(look);
  {
    const auto machine = std::make_unique<pc::Machine>(
        std::make_shared<host::DiskFiles>(std::filesystem::path(INTRO_PICTURE).parent_path()));
    machine->SetObserver(&recorder);
    intro::Show(*machine).Run();
  }
  if (recorder.refreshes.empty()) {
    std::fprintf(stderr, "window_floor: the show kept no refresh\n");
    return 1;
  }

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || !XShmQueryExtension(display)) {
    std::fprintf(stderr, "window_floor: no X display with shared memory images\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, kWidth, kHeight, 0, 0,
                                            BlackPixel(display, screen));
  XStoreName(display, window, "BOH intro floor");
  XMapWindow(display, window);
  XShmSegmentInfo segment{};
  XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                  nullptr, &segment, kWidth, kHeight);
  segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * kHeight, IPC_CREAT | 0600);
  segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  segment.readOnly = False;
  XShmAttach(display, &segment);
  XSync(display, False);
  shmctl(segment.shmid, IPC_RMID, nullptr);  // gone once both sides detach
  const GC gc = XCreateGC(display, window, 0, nullptr);

  std::FILE* log = nullptr;
  if (const char* path = std::getenv("INTRO_FRAME_LOG"); path != nullptr && *path != '\0') log = std::fopen(path, "w");
  const std::int64_t start = Now();
  const int pitch = image->bytes_per_line / static_cast<int>(sizeof(std::uint32_t));
  auto* pixels = reinterpret_cast<std::uint32_t*>(image->data);
  for (std::int64_t k = 0;; ++k) {
    SleepUntil(start + k * kRefreshNumerator / kRefreshDenominator);
    for (const PutArea& put : recorder.refreshes[static_cast<std::size_t>(k) % recorder.refreshes.size()]) {
      const frontend::Area& a = put.area;
      for (int y = 0; y < a.height; ++y) {
        std::memcpy(pixels + static_cast<std::ptrdiff_t>(a.y + y) * pitch + a.x,
                    put.pixels.data() + static_cast<std::ptrdiff_t>(y) * a.width, a.width * sizeof(std::uint32_t));
      }
      XShmPutImage(display, window, gc, image, a.x, a.y, a.x, a.y, a.width, a.height, False);
    }
    XSync(display, False);
    if (log != nullptr) {
      // Numbered from the window's loop on, so the bench sees the loop at once.
      std::fprintf(log, "%lld presented late_ns 0\n", static_cast<long long>(kFirstKept + k));
      if (k % 70 == 0) std::fflush(log);
    }
  }
}
