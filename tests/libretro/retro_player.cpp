// Plays a libretro core through the test frontend from the command line and writes every frame
// it hands: for comparing one build of the core with another (the Windows dll under Wine with
// the Linux core) frame for frame.
//
//   retro_player CORE --frames N [--content FILE] [--system DIR] [--time T] [--press N:BUTTON]...
//                [--load STATE] [--save-at N:STATE]... --out FILE
//
// BUTTON is start, a, b or esc (the keyboard's), held for frame N alone. --load loads a saved
// state before the first frame; --save-at saves one once frame N (counted from 0) is handed. FILE gets, for each
// frame, its width and height as two 16-bit little-endian numbers and then its RGB bytes. The
// core's log lines go to standard error, each after its level ("info: ...").
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>
#include <iostream>
#include <map>
#include <string>

#include "libretro/test_frontend.h"

namespace {

// As retro_log_level counts them.
const char* LevelName(int level) {
  static const char* const kNames[] = {"debug", "info", "warn", "error"};
  return level >= 0 && level < 4 ? kNames[level] : "log";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Plays a libretro core and writes the frames it hands");
  std::string core, content, system, time, out;
  int frames = 0;
  std::vector<std::string> presses;
  app.add_option("core", core, "The core")->required();
  app.add_option("--frames", frames, "How many frames to run")->required();
  app.add_option("--content", content, "The content to load; none without it");
  app.add_option("--system", system, "The frontend's system folder");
  app.add_option("--time", time, "The start time option's value");
  app.add_option("--press", presses, "N:BUTTON, held in frame N");
  std::string load;
  std::vector<std::string> saves;
  app.add_option("--load", load, "A saved state to load before the first frame");
  app.add_option("--save-at", saves, "N:FILE, the state saved once frame N is handed");
  app.add_option("--out", out, "Where the frames go")->required();
  CLI11_PARSE(app, argc, argv);

  std::multimap<int, std::string> held;
  std::multimap<int, std::string> saveAt;
  for (auto [option, list, into] : {std::tuple{"--press", &presses, &held}, std::tuple{"--save-at", &saves, &saveAt}}) {
    for (const std::string& item : *list) {
      const std::size_t colon = item.find(':');
      if (colon == std::string::npos) {
        std::cerr << "retro_player: " << option << " takes N:WHAT, not " << item << "\n";
        return 2;
      }
      into->emplace(std::stoi(item.substr(0, colon)), item.substr(colon + 1));
    }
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
    if (!load.empty()) {
      std::ifstream in(load, std::ios::binary);
      const std::vector<std::uint8_t> state((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (!in || !frontend.Restore(state)) {
        for (const std::string& line : frontend.log) std::cerr << line;
        std::cerr << "retro_player: the core did not load the state " << load << "\n";
        return 1;
      }
    }
    std::FILE* file = std::fopen(out.c_str(), "wb");
    if (file == nullptr) {
      std::cerr << "retro_player: cannot write " << out << "\n";
      return 1;
    }
    for (int n = 0; n < frames; ++n) {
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
      const auto [firstSave, lastSave] = saveAt.equal_range(n);
      for (auto it = firstSave; it != lastSave; ++it) {
        const std::vector<std::uint8_t> state = frontend.Save();
        std::ofstream saved(it->second, std::ios::binary);
        saved.write(reinterpret_cast<const char*>(state.data()), static_cast<std::streamsize>(state.size()));
        if (state.empty() || !saved.flush()) {
          std::cerr << "retro_player: no state saved to " << it->second << "\n";
          return 1;
        }
      }
    }
    for (std::size_t i = 0; i < frontend.log.size(); ++i) {
      std::cerr << LevelName(frontend.logLevels[i]) << ": " << frontend.log[i];
    }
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
