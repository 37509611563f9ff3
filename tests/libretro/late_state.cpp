// Writes the libretro core's saved state at a late frame of the show, for starting a frontend
// there: the show is run up to that frame with nothing held at the machine's speed
// (CoreSession::SkipTo), without the frames between being handed, which no frontend can ask of
// the core. The bytes are what retro_serialize writes at that frame, so RetroArch loads the file
// as a state (uncompressed, which it tells by the missing header of its own compressed form).
//
//   late_state PICTURE FRAME TIME OUT
//
// PICTURE is boh_j.dat, FRAME the frame handed next after loading, TIME the start time in the
// core option's fixed form (12:00:00.00). Prints how long the show took to get there.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "frontends/libretro/core_session.h"
#include "frontends/libretro/start_time_option.h"
#include "host/disk_files.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: late_state PICTURE FRAME TIME OUT\n";
    return 2;
  }
  const std::filesystem::path picture = argv[1];
  const std::int64_t frame = std::stoll(argv[2]);
  const auto startTime = libretro_core::FixedStartTime(argv[3]);
  if (!startTime) {
    std::cerr << "late_state: no fixed start time: " << argv[3] << "\n";
    return 2;
  }
  try {
    // The picture's folder as the core's data folder, as the core reads it without content.
    libretro_core::CoreSession session(std::make_shared<host::DiskFiles>(picture.parent_path()), std::nullopt,
                                       [&] { return *startTime; });
    const auto started = std::chrono::steady_clock::now();
    session.SkipTo(frame);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    if (session.NextFrame() != frame || session.Ended()) {
      std::cerr << "late_state: the show did not reach frame " << frame << "\n";
      return 1;
    }
    std::vector<std::uint8_t> state(libretro_core::CoreSession::StateBytes());
    if (const auto why = session.Save(state)) {
      std::cerr << "late_state: " << *why << "\n";
      return 1;
    }
    std::FILE* file = std::fopen(argv[4], "wb");
    bool written = file != nullptr && std::fwrite(state.data(), 1, state.size(), file) == state.size();
    if (file != nullptr) written = std::fclose(file) == 0 && written;
    if (!written) {
      std::cerr << "late_state: cannot write " << argv[4] << "\n";
      return 1;
    }
    std::cout << "frame " << frame << " reached in " << took.count() << " s\n";
  } catch (const std::exception& failure) {
    std::cerr << "late_state: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
