// libFuzzer target over the show's whole picture path: the input is the picture file. Each input
// gets a fresh machine and a fresh show, whose DOS file service reads it from a file, as the
// show reads boh_j.dat; then the opening steps that read the picture (ShowPcx, the font capture,
// LoadPcxPalette), the loop's set-up and a few loop frames drawn from what they left. The steps
// between (the logo wave, the pause, the fades, the roll-up) read nothing of the picture and are
// left out, so an input costs a fraction of a millisecond. A run-time error stop is one of the
// show's ordinary ends; a crash or a sanitizer report is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/disk_files.h"
#include "runtime/pcx_display.h"
#include "runtime/pcx_palette.h"
#include "runtime/vga_routines.h"
#include "driver/frame_loop.h"
#include "driver/show.h"
#include "driver/show_sequence.h"
#include "effects/movers.h"
#include "effects/palette_fades.h"
#include "effects/scroller.h"

namespace {

constexpr std::uint64_t kLoopFrames = 12;  // the bands turn four times, the dots move six

// Ends the run once the loop has drawn its frames.
class FrameLimit : public pc::MachineObserver {
 public:
  struct Reached {};
  void RetraceWaitReturned(pc::Machine&, std::uint64_t wait) override {
    if (wait >= kLoopFrames) throw Reached{};
  }
};

// One file per fuzzing process, in memory where the host offers it.
const std::string& PictureName() {
  static const std::string name = [] {
    const char* shm = "/dev/shm";
    const std::filesystem::path dir = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return (dir / ("intro-picture-fuzz-" + std::to_string(::getpid()) + ".dat")).string();
  }();
  return name;
}

void WritePicture(const std::uint8_t* data, std::size_t size) {
  std::FILE* out = std::fopen(PictureName().c_str(), "wb");
  if (out == nullptr || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) {
    std::perror(PictureName().c_str());
    std::abort();
  }
}

// RunIntro's steps 1-7 and 17-22, the loop stopped by the frame limit.
void PlayThePicturePath(intro::ShowState& s, const std::string& picture) {
  intro::SetGraphMode();
  intro::ScreenOff();
  intro::ShowPcx(picture);
  intro::CaptureFont();
  intro::LoadPcxPalette(picture);
  intro::ClearBelowLogo();
  intro::ScreenOn();
  intro::CapturePalette();
  intro::PutPixel(0, 135, 0);
  s.scroller.textPos = 0;
  s.scroller.glyphColumn = 9;
  s.scroller.glyphIndex = 0;
  s.scroller.textLine = 1;
  s.cycleCounter = 0;
  s.dotToggle = 0;
  intro::InitStarsAndDots();
  intro::DrainKeyboard();
  intro::RunFrameLoop();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit([] { std::remove(PictureName().c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WritePicture(data, size);
  pc::Machine machine(std::make_shared<host::DiskFiles>(), pc::MachineConfig{.startTime = {12, 34, 56, 78}});
  FrameLimit limit;
  machine.SetObserver(&limit);
  intro::Show show(machine);
  try {
    PlayThePicturePath(show.state(), PictureName());
  } catch (const pc::ProgramEnd&) {
  } catch (const FrameLimit::Reached&) {
  }
  return 0;
}
