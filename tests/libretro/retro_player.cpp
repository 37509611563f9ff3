// Plays a libretro core through the test frontend from the command line and writes every frame
// it hands: for comparing one build of the core with another (the Windows dll under Wine, a
// cross build under qemu, with the Linux x86-64 core) frame for frame, and their saved states.
//
//   retro_player CORE --frames N [--content FILE] [--system DIR] [--time T] [--press N:BUTTON]...
//                [--save-at N:STATE]... [--restore-at M:STATE]... --out FILE
//
// BUTTON is start, a, b or esc (the keyboard's), held for frame N alone. --save-at writes the
// core's state to STATE once frame N (counted from 0) is handed; --restore-at loads STATE before
// frame M, a state this run saved before or one given from outside (M = 0: before the first
// frame). FILE gets, for each frame, its width and height as two 16-bit little-endian numbers and
// then its RGB bytes. The core's log lines go to standard error, each after its level
// ("info: ...").
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "libretro/test_frontend.h"

namespace {

// As retro_log_level counts them.
const char* LevelName(int level) {
  static const char* const kNames[] = {"debug", "info", "warn", "error"};
  return level >= 0 && level < 4 ? kNames[level] : "log";
}

bool WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t block[4096];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + got);
  const bool read = std::ferror(file) == 0;
  std::fclose(file);
  if (!read) return std::nullopt;
  return bytes;
}

void PrintLog(const retro_test::TestFrontend& frontend) {
  for (std::size_t i = 0; i < frontend.log.size(); ++i) {
    std::cerr << LevelName(frontend.logLevels[i]) << ": " << frontend.log[i];
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Plays a libretro core and writes the frames it hands");
  std::string core, content, system, time, out;
  int frames = 0;
  std::vector<std::string> presses, saves, restores;
  app.add_option("core", core, "The core")->required();
  app.add_option("--frames", frames, "How many frames to run")->required();
  app.add_option("--content", content, "The content to load; none without it");
  app.add_option("--system", system, "The frontend's system folder");
  app.add_option("--time", time, "The start time option's value");
  app.add_option("--press", presses, "N:BUTTON, held in frame N");
  app.add_option("--save-at", saves, "N:FILE, the state saved once frame N is handed");
  app.add_option("--restore-at", restores, "M:FILE, the state loaded before frame M");
  app.add_option("--out", out, "Where the frames go")->required();
  CLI11_PARSE(app, argc, argv);

  std::multimap<int, std::string> held, saveAt, restoreAt;
  for (auto [option, list, into] : {std::tuple{"--press", &presses, &held}, std::tuple{"--save-at", &saves, &saveAt},
                                    std::tuple{"--restore-at", &restores, &restoreAt}}) {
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
    std::FILE* file = std::fopen(out.c_str(), "wb");
    if (file == nullptr) {
      std::cerr << "retro_player: cannot write " << out << "\n";
      return 1;
    }
    for (int n = 0; n < frames; ++n) {
      const auto [firstRestore, lastRestore] = restoreAt.equal_range(n);
      for (auto it = firstRestore; it != lastRestore; ++it) {
        const auto state = ReadFile(it->second);
        if (!state || !frontend.Restore(*state)) {
          PrintLog(frontend);
          std::cerr << "retro_player: the core did not load the state " << it->second << " before frame " << n << "\n";
          return 1;
        }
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
      const auto [firstSave, lastSave] = saveAt.equal_range(n);
      for (auto it = firstSave; it != lastSave; ++it) {
        const std::vector<std::uint8_t> state = frontend.Save();
        if (state.empty() || !WriteFile(it->second, state)) {
          PrintLog(frontend);
          std::cerr << "retro_player: no state saved to " << it->second << "\n";
          return 1;
        }
      }
    }
    PrintLog(frontend);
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
