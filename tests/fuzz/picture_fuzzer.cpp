// libFuzzer target over the show's whole picture path: the input is the picture file. Each input
// gets a fresh machine and a fresh show, whose DOS file service reads it from a file, as the
// show reads boh_j.dat; then the sequence's own stretches that read the picture (LoadPicture:
// ShowPcx, the font capture, LoadPcxPalette), the palette capture, the loop's set-up
// (PrepareLoop) and a few loop frames drawn from what they left. The opening's effects between
// (PlayOpening: the logo wave, the pause, the fades, the roll-up) read nothing of the picture and
// are left out, so an input costs a fraction of a millisecond. A run-time error stop is one of the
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
#include "program/frame_loop.h"
#include "program/show.h"
#include "program/show_sequence.h"
#include "effects/current_point.h"
#include "effects/palette_fades.h"
#include "effects/scroller.h"

namespace {

constexpr std::uint64_t kLoopFrames = 12;  // the bands turn four times, the dots move six

// Stops the run once the loop has drawn its frames.
class FrameLimit : public pc::MachineObserver {
 public:
  void RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) override {
    if (wait >= kLoopFrames) machine.RequestStop("the loop has drawn its frames");
  }
};

// One folder per fuzzing process, in memory where the host offers it: the picture is written
// there under its own name, and the show opens it as it opens boh_j.dat.
const std::filesystem::path& PictureFolder() {
  static const std::filesystem::path folder = [] {
    const char* shm = "/dev/shm";
    const std::filesystem::path dir = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    std::filesystem::path mine = dir / ("intro-picture-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(mine);
    return mine;
  }();
  return folder;
}

void WritePicture(const std::uint8_t* data, std::size_t size) {
  const std::string name = (PictureFolder() / intro::PictureFile).string();
  std::FILE* out = std::fopen(name.c_str(), "wb");
  if (out == nullptr || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) {
    std::perror(name.c_str());
    std::abort();
  }
}

// RunIntro without PlayOpening, the loop stopped by the frame limit.
void PlayThePicturePath() {
  intro::LoadPicture();
  intro::CapturePalette();
  intro::PrepareLoop();
  intro::RunFrameLoop();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(PictureFolder(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WritePicture(data, size);
  pc::Machine machine(std::make_shared<host::DiskFiles>(PictureFolder()),
                      pc::MachineConfig{.startTime = {12, 34, 56, 78}});
  FrameLimit limit;
  machine.SetObserver(&limit);
  intro::Show show(machine);
  intro::RunStretch(PlayThePicturePath);
  return 0;
}
