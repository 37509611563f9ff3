// Plays a libretro core through the test frontend from the command line and writes every frame
// it hands: for comparing one build of the core with another (the Windows dll under Wine with
// the Linux core) frame for frame.
//
//   retro_player CORE --frames N [--content FILE] [--system DIR] [--time T] [--press N:BUTTON]...
//                [--save N [--restore M] [--state FILE]] --out FILE
//
// BUTTON is start, a, b or esc (the keyboard's), held for frame N alone. --save N saves the
// core's state after frame N (into FILE with --state), and --restore M restores that state before
// frame M: the frames from M on are the frames after N once more. FILE gets, for each
// frame, its width and height as two 16-bit little-endian numbers and then its RGB bytes. The
// core's log lines go to standard error.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "libretro/test_frontend.h"

namespace {

bool WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Plays a libretro core and writes the frames it hands");
  std::string core, content, system, time, out;
  std::string stateFile;
  int frames = 0;
  int saveAfter = -1, restoreBefore = -1;
  std::vector<std::string> presses;
  app.add_option("core", core, "The core")->required();
  app.add_option("--frames", frames, "How many frames to run")->required();
  app.add_option("--content", content, "The content to load; none without it");
  app.add_option("--system", system, "The frontend's system folder");
  app.add_option("--time", time, "The start time option's value");
  app.add_option("--press", presses, "N:BUTTON, held in frame N");
  app.add_option("--out", out, "Where the frames go")->required();
  app.add_option("--save", saveAfter, "Save the core's state after frame N");
  app.add_option("--restore", restoreBefore, "Restore the saved state before frame N")->needs("--save");
  app.add_option("--state", stateFile, "Where the saved state goes")->needs("--save");
  CLI11_PARSE(app, argc, argv);

  std::multimap<int, std::string> held;
  for (const std::string& press : presses) {
    const std::size_t colon = press.find(':');
    if (colon == std::string::npos) {
      std::cerr << "retro_player: --press takes N:BUTTON, not " << press << "\n";
      return 2;
    }
    held.emplace(std::stoi(press.substr(0, colon)), press.substr(colon + 1));
  }
  try {
    retro_test::FrontendSettings settings;
    if (!system.empty()) settings.system = system;
    if (!time.empty()) settings.options["boh_intro_start_time"] = time;
    retro_test::TestFrontend frontend(core, settings);
    if (!frontend.Load(content.empty() ? std::nullopt : std::optional<std::filesystem::path>(content))) {
      std::cerr << "retro_player: the core did not load\n";
      return 1;
    }
    std::FILE* file = std::fopen(out.c_str(), "wb");
    if (file == nullptr) {
      std::cerr << "retro_player: cannot write " << out << "\n";
      return 1;
    }
    std::vector<std::uint8_t> state;
    for (int n = 0; n < frames; ++n) {
      if (n == restoreBefore && !frontend.Restore(state)) {
        std::cerr << "retro_player: the core did not restore the state saved after frame " << saveAfter << "\n";
        return 1;
      }
      retro_test::Held buttons;
      const auto [first, last] = held.equal_range(n);
      for (auto it = first; it != last; ++it) {
        buttons.start |= it->second == "start";
        buttons.a |= it->second == "a";
        buttons.b |= it->second == "b";
        buttons.esc |= it->second == "esc";
      }
      const retro_test::HandedFrame& frame = frontend.Run(buttons);
      const unsigned char size[4] = {
          static_cast<unsigned char>(frame.width), static_cast<unsigned char>(frame.width >> 8),
          static_cast<unsigned char>(frame.height), static_cast<unsigned char>(frame.height >> 8)};
      std::fwrite(size, 1, sizeof size, file);
      std::fwrite(frame.rgb.data(), 1, frame.rgb.size(), file);
      if (n == saveAfter) {
        state = frontend.Save();
        if (!stateFile.empty() && !WriteFile(stateFile, state)) {
          std::cerr << "retro_player: cannot write " << stateFile << "\n";
          return 1;
        }
      }
    }
    for (const std::string& line : frontend.log) std::cerr << line;
    if (std::fclose(file) != 0) {
      std::cerr << "retro_player: cannot write " << out << "\n";
      return 1;
    }
  } catch (const std::exception& failure) {
    std::cerr << "retro_player: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
