// A small libretro frontend of our own for the tests: it loads a built core, answers the
// environment calls a frontend answers (options, log, system folder, geometry, pixel format),
// holds the pad's buttons and the keyboard's ESC as a test says, runs frames and keeps what the
// core handed, as RGB.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace retro_test {

using RgbFrame = std::vector<std::uint8_t>;  // width x height x 3

struct HandedFrame {
  int width = 0;
  int height = 0;
  RgbFrame rgb;
};

struct Held {
  bool start = false;
  bool a = false;
  bool b = false;
  bool esc = false;   // the keyboard's
  unsigned port = 0;  // the pad's port: the host's is 0, a netplay client's 1 and up
};

struct FrontendSettings {
  unsigned optionsVersion = 2;                  // what GET_CORE_OPTIONS_VERSION answers
  std::optional<std::filesystem::path> system;  // GET_SYSTEM_DIRECTORY
  std::map<std::string, std::string> options;   // GET_VARIABLE answers
  bool logInterface = true;                     // GET_LOG_INTERFACE answered
  bool contentAsPathOnly = false;               // content handed by its path, without its bytes
  // Which of the frontend's calls the core gets: a frontend that leaves one out.
  bool setEnvironment = true;  // retro_set_environment, before retro_init
  bool setVideo = true;        // retro_set_video_refresh
  bool setInput = true;        // retro_set_input_poll and retro_set_input_state
};

class TestFrontend {
 public:
  // Loads the core at `core` and calls retro_init; throws std::runtime_error when it cannot.
  TestFrontend(const std::filesystem::path& core, FrontendSettings settings);
  ~TestFrontend();
  TestFrontend(const TestFrontend&) = delete;
  TestFrontend& operator=(const TestFrontend&) = delete;

  // retro_load_game: with the bytes and the path of `content` (the path alone where the settings
  // say so), or without content.
  bool Load(const std::optional<std::filesystem::path>& content);
  // One retro_run with `held`; the frame the core handed.
  const HandedFrame& Run(const Held& held = {});
  void Reset();
  std::vector<std::uint8_t> Save();
  bool Restore(const std::vector<std::uint8_t>& state);
  void SetOption(const std::string& key, const std::string& value);

  // What the core declared and said.
  std::string library_name;
  std::string valid_extensions;
  bool needsFullPath = true;
  double fps = 0;
  double sampleRate = -1;
  float aspect = 0;
  unsigned maxWidth = 0, maxHeight = 0;
  unsigned baseWidth = 0, baseHeight = 0;
  bool supportsNoGame = false;
  bool xrgb8888 = false;
  std::vector<std::string> optionKeys;                           // in the order declared
  std::map<std::string, std::vector<std::string>> optionValues;  // the default first
  std::vector<std::string> log;
  std::vector<int> logLevels;  // each line's retro_log_level
  std::vector<std::pair<unsigned, unsigned>> geometryChanges;
  // The pad's buttons as SET_INPUT_DESCRIPTORS last described them: "START End the show", ...
  std::vector<std::string> inputDescriptors;  // the first port's
  std::set<unsigned> describedPorts;
  int framesHanded = 0;

 private:
  struct Api;
  std::unique_ptr<Api> api_;
  FrontendSettings settings_;
  std::string systemFolder_;
  std::vector<std::uint8_t> content_;
  std::string contentPath_;
  HandedFrame frame_;
  Held held_;
  bool optionsChanged_ = false;

  friend struct Callbacks;
};

// The text of an 80x25 screen in a 720x400 frame, read back cell by cell against `font` (256
// glyphs of 16 rows): a cell whose dots match no glyph in its two colours reads as '?'.
std::vector<std::string> ReadTextScreen(const HandedFrame& frame, const std::vector<std::uint8_t>& font);

}  // namespace retro_test
