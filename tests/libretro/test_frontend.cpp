/*
 * Plays the libretro frontend for a core under test: it loads the core as a shared library, binds
 * its entry points by name and hands it plain callback functions. Those callbacks reach the one
 * live TestFrontend through a file-wide pointer, answer the core from that object's settings and
 * record what the core declares, logs and draws. A test constructs the frontend, calls Load, then
 * calls Run once for each frame, and destruction takes the core down again. ReadTextScreen stands
 * apart: it turns a drawn text-mode frame back into characters by comparing each cell with a font.
 */
#include "libretro/test_frontend.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <libretro.h>

namespace retro_test {

struct TestFrontend::Api {
#ifdef _WIN32
  HMODULE library = nullptr;
#else
  void* library = nullptr;
#endif
  void (*set_environment)(retro_environment_t) = nullptr;
  void (*set_video_refresh)(retro_video_refresh_t) = nullptr;
  void (*set_audio_sample)(retro_audio_sample_t) = nullptr;
  void (*set_audio_sample_batch)(retro_audio_sample_batch_t) = nullptr;
  void (*set_input_poll)(retro_input_poll_t) = nullptr;
  void (*set_input_state)(retro_input_state_t) = nullptr;
  void (*init)() = nullptr;
  void (*deinit)() = nullptr;
  unsigned (*api_version)() = nullptr;
  void (*get_system_info)(retro_system_info*) = nullptr;
  void (*get_system_av_info)(retro_system_av_info*) = nullptr;
  bool (*load_game)(const retro_game_info*) = nullptr;
  void (*unload_game)() = nullptr;
  void (*run)() = nullptr;
  void (*reset)() = nullptr;
  size_t (*serialize_size)() = nullptr;
  bool (*serialize)(void*, size_t) = nullptr;
  bool (*unserialize)(const void*, size_t) = nullptr;
  // Set by Load from the core's own answer; the destructor calls retro_unload_game only when it is
  // true.
  bool loaded = false;

  void* Symbol(const char* name) const {
#ifdef _WIN32
    return reinterpret_cast<void*>(GetProcAddress(library, name));
#else
    return dlsym(library, name);
#endif
  }
  // F is deduced from the member passed in, so the untyped address is cast to that entry point's
  // own signature. A core that lacks the symbol fails here, with the name in the message, and not
  // at a later call through null.
  template <typename F>
  void Bind(F& function, const char* name) {
    function = reinterpret_cast<F>(Symbol(name));
    if (function == nullptr) throw std::runtime_error(std::string("the core has no ") + name);
  }
};

namespace {

// libretro callbacks carry no user pointer, so they need this to find their object. It is set once
// the core has passed the version check and cleared last in the destructor; a callback that ran
// while it was null would dereference null.
TestFrontend* current = nullptr;  // the frontend the core's callbacks reach

}  // namespace

// The callbacks the core is given: plain functions, as the API takes them.
struct Callbacks {
  static void Log(retro_log_level level, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // vsnprintf cuts a longer message to 4095 characters and still ends it with a zero.
    char line[4096];
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    current->log.emplace_back(line);
    current->logLevels.push_back(level);
  }

  // Lists the default first and then the other values in their declared order, without repeating
  // the default: values a, b, c with default b become b, a, c. That matches the old variables
  // form, whose text already puts the default first. With no default the values are kept as
  // declared.
  static void DeclareValues(const std::string& key, const retro_core_option_value* values, const char* fallback) {
    current->optionKeys.push_back(key);
    std::vector<std::string>& list = current->optionValues[key];
    if (fallback != nullptr) list.emplace_back(fallback);
    // The array has a fixed capacity and a null value ends it early, so both limits are checked.
    for (int i = 0; i < RETRO_NUM_CORE_OPTION_VALUES_MAX && values[i].value != nullptr; ++i) {
      if (fallback == nullptr || values[i].value != std::string(fallback)) list.emplace_back(values[i].value);
    }
  }

  // Returning false tells the core that a command is not supported, which is how the settings
  // imitate older or poorer frontends.
  static bool Environment(unsigned command, void* data) {
    TestFrontend& f = *current;
    switch (command) {
      case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
        f.supportsNoGame = *static_cast<const bool*>(data);
        return true;
      case RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION:
        *static_cast<unsigned*>(data) = f.settings_.optionsVersion;
        return true;
      case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2: {
        // Refused even if the core skipped asking for the version, so the core has to fall back to
        // an older form.
        if (f.settings_.optionsVersion < 2) return false;
        const auto* options = static_cast<const retro_core_options_v2*>(data);
        for (const retro_core_option_v2_definition* d = options->definitions; d->key != nullptr; ++d) {
          DeclareValues(d->key, d->values, d->default_value);
        }
        return true;
      }
      case RETRO_ENVIRONMENT_SET_CORE_OPTIONS: {
        if (f.settings_.optionsVersion < 1) return false;
        for (const auto* d = static_cast<const retro_core_option_definition*>(data); d->key != nullptr; ++d) {
          DeclareValues(d->key, d->values, d->default_value);
        }
        return true;
      }
      case RETRO_ENVIRONMENT_SET_VARIABLES: {
        // "Label; default|other|...": the values after the first "; ".
        for (const auto* v = static_cast<const retro_variable*>(data); v->key != nullptr; ++v) {
          f.optionKeys.emplace_back(v->key);
          std::string values = v->value;
          values = values.substr(values.find("; ") + 2);
          std::vector<std::string>& list = f.optionValues[v->key];
          // For "on|off" the first turn takes "on" and moves to 3; the second finds no bar, takes
          // "off" and stops. The test is <= so that an empty value after a final bar is still
          // listed.
          for (std::size_t at = 0; at <= values.size();) {
            const std::size_t bar = values.find('|', at);
            list.push_back(values.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
            if (bar == std::string::npos) break;
            at = bar + 1;
          }
        }
        return true;
      }
      case RETRO_ENVIRONMENT_GET_VARIABLE: {
        auto* variable = static_cast<retro_variable*>(data);
        const auto it = f.settings_.options.find(variable->key);
        // The core receives a pointer into the settings' own string, which holds until SetOption
        // changes that key. A key the test has not set answers null and false.
        variable->value = it == f.settings_.options.end() ? nullptr : it->second.c_str();
        return it != f.settings_.options.end();
      }
      case RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE:
        *static_cast<bool*>(data) = f.optionsChanged_;
        // Reading the flag clears it, so several SetOption calls between two queries reach the
        // core as one change.
        f.optionsChanged_ = false;
        return true;
      case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
        if (!f.settings_.logInterface) return false;
        static_cast<retro_log_callback*>(data)->log = &Log;
        return true;
      case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
        if (!f.settings_.system) return false;
        // Kept in a member because the core is given a bare pointer, which must outlive this call.
        f.systemFolder_ = f.settings_.system->string();
        *static_cast<const char**>(data) = f.systemFolder_.c_str();
        return true;
      case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
        // Video reads four bytes per pixel, so this is the one format accepted.
        f.xrgb8888 = *static_cast<const retro_pixel_format*>(data) == RETRO_PIXEL_FORMAT_XRGB8888;
        return f.xrgb8888;
      case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS: {
        // A new set of descriptors replaces the earlier one and does not add to it.
        f.inputDescriptors.clear();
        f.describedPorts.clear();
        for (const auto* d = static_cast<const retro_input_descriptor*>(data); d->description != nullptr; ++d) {
          const char* button = d->id == RETRO_DEVICE_ID_JOYPAD_START ? "START"
                               : d->id == RETRO_DEVICE_ID_JOYPAD_A   ? "A"
                               : d->id == RETRO_DEVICE_ID_JOYPAD_B   ? "B"
                                                                     : "other";
          if (d->device != RETRO_DEVICE_JOYPAD) button = "no pad";
          // Texts are kept for port 0 alone, while every described port is noted in the set below.
          if (d->port == 0) f.inputDescriptors.push_back(std::string(button) + " " + d->description);
          f.describedPorts.insert(d->port);
        }
        return true;
      }
      case RETRO_ENVIRONMENT_SET_GEOMETRY: {
        const auto* geometry = static_cast<const retro_game_geometry*>(data);
        f.geometryChanges.emplace_back(geometry->base_width, geometry->base_height);
        return true;
      }
      default:
        return false;
    }
  }

  static void Video(const void* data, unsigned width, unsigned height, size_t pitch) {
    TestFrontend& f = *current;
    ++f.framesHanded;
    f.frame_.width = static_cast<int>(width);
    f.frame_.height = static_cast<int>(height);
    f.frame_.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    // The size is already updated by now; with an unchanged size the resize leaves the old pixels
    // in place, so the repeated frame stays readable.
    if (data == nullptr) return;  // the frame before, again
    for (unsigned y = 0; y < height; ++y) {
      // The pitch counts bytes and may exceed width * 4, so each row is found from the start of
      // the data and not from the end of the row before.
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data) + y * pitch);
      for (unsigned x = 0; x < width; ++x) {
        std::uint8_t* rgb = &f.frame_.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        // A pixel of 0x00123456 is stored as the bytes 0x12, 0x34, 0x56; the unused top byte is
        // dropped.
        rgb[0] = static_cast<std::uint8_t>(row[x] >> 16);
        rgb[1] = static_cast<std::uint8_t>(row[x] >> 8);
        rgb[2] = static_cast<std::uint8_t>(row[x]);
      }
    }
  }

  static void AudioSample(int16_t, int16_t) {}
  // Reports every frame as consumed, so a core that resends the remainder has nothing left to
  // send.
  static size_t AudioBatch(const int16_t*, size_t frames) { return frames; }
  static void InputPoll() {}
  // The ESC key answers on port 0 whatever port the pad is on, while the pad buttons answer on
  // held.port alone.
  static int16_t InputState(unsigned port, unsigned device, unsigned, unsigned id) {
    const Held& held = current->held_;
    if (device == RETRO_DEVICE_KEYBOARD) return port == 0 && id == RETROK_ESCAPE && held.esc ? 1 : 0;
    if (device != RETRO_DEVICE_JOYPAD || port != held.port) return 0;
    switch (id) {
      case RETRO_DEVICE_ID_JOYPAD_START:
        return held.start ? 1 : 0;
      case RETRO_DEVICE_ID_JOYPAD_A:
        return held.a ? 1 : 0;
      case RETRO_DEVICE_ID_JOYPAD_B:
        return held.b ? 1 : 0;
      default:
        return 0;
    }
  }
};

TestFrontend::TestFrontend(const std::filesystem::path& core, FrontendSettings settings)
    : api_(std::make_unique<Api>()), settings_(std::move(settings)) {
  if (current != nullptr) throw std::runtime_error("one test frontend at a time");
#ifdef _WIN32
  api_->library = LoadLibraryW(core.wstring().c_str());
#else
  // RTLD_NOW resolves the core's undefined functions at once, so a missing one fails the load and
  // not a later call. RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
  api_->library = dlopen(core.string().c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
  if (api_->library == nullptr) throw std::runtime_error("cannot load the core " + core.string());
  Api& a = *api_;
  a.Bind(a.set_environment, "retro_set_environment");
  a.Bind(a.set_video_refresh, "retro_set_video_refresh");
  a.Bind(a.set_audio_sample, "retro_set_audio_sample");
  a.Bind(a.set_audio_sample_batch, "retro_set_audio_sample_batch");
  a.Bind(a.set_input_poll, "retro_set_input_poll");
  a.Bind(a.set_input_state, "retro_set_input_state");
  a.Bind(a.init, "retro_init");
  a.Bind(a.deinit, "retro_deinit");
  a.Bind(a.api_version, "retro_api_version");
  a.Bind(a.get_system_info, "retro_get_system_info");
  a.Bind(a.get_system_av_info, "retro_get_system_av_info");
  a.Bind(a.load_game, "retro_load_game");
  a.Bind(a.unload_game, "retro_unload_game");
  a.Bind(a.run, "retro_run");
  a.Bind(a.reset, "retro_reset");
  a.Bind(a.serialize_size, "retro_serialize_size");
  a.Bind(a.serialize, "retro_serialize");
  a.Bind(a.unserialize, "retro_unserialize");
  if (a.api_version() != RETRO_API_VERSION) throw std::runtime_error("the core speaks another API version");
  // Must come before retro_set_environment, since a core may call the environment callback from
  // within it.
  current = this;
  // In the order RetroArch calls them.
  if (settings_.setEnvironment) a.set_environment(&Callbacks::Environment);
  a.init();
  if (settings_.setVideo) a.set_video_refresh(&Callbacks::Video);
  a.set_audio_sample(&Callbacks::AudioSample);
  a.set_audio_sample_batch(&Callbacks::AudioBatch);
  if (settings_.setInput) {
    a.set_input_poll(&Callbacks::InputPoll);
    a.set_input_state(&Callbacks::InputState);
  }
  retro_system_info info{};
  a.get_system_info(&info);
  library_name = info.library_name;
  valid_extensions = info.valid_extensions;
  needsFullPath = info.need_fullpath;
}

// The game is unloaded before deinit, and the library is released only after the last call into
// it. The pointer is cleared at the end because the core may still log or ask for something while
// it shuts down.
TestFrontend::~TestFrontend() {
  if (api_->loaded) api_->unload_game();
  api_->deinit();
#ifdef _WIN32
  FreeLibrary(api_->library);
#else
  dlclose(api_->library);
#endif
  current = nullptr;
}

// Content reaches the core as a path alone, as a path with the file's bytes, or as null when there
// is none. The path and bytes live in members, so the pointers in the game info stay good after
// the call. When the core refuses, the timing and geometry fields keep their earlier values.
bool TestFrontend::Load(const std::optional<std::filesystem::path>& content) {
  retro_game_info game{};
  if (content && settings_.contentAsPathOnly) {
    contentPath_ = content->string();
    game.path = contentPath_.c_str();
  } else if (content) {
    std::FILE* file = std::fopen(content->string().c_str(), "rb");
    if (file == nullptr) throw std::runtime_error("cannot read " + content->string());
    content_.clear();
    std::array<std::uint8_t, 65536> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) {
      content_.insert(content_.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
    }
    std::fclose(file);
    contentPath_ = content->string();
    game.path = contentPath_.c_str();
    game.data = content_.data();
    game.size = content_.size();
  }
  api_->loaded = api_->load_game(content ? &game : nullptr);
  if (!api_->loaded) return false;
  // Asked for only after a successful load, as libretro requires.
  retro_system_av_info av{};
  api_->get_system_av_info(&av);
  fps = av.timing.fps;
  sampleRate = av.timing.sample_rate;
  aspect = av.geometry.aspect_ratio;
  baseWidth = av.geometry.base_width;
  baseHeight = av.geometry.base_height;
  maxWidth = av.geometry.max_width;
  maxHeight = av.geometry.max_height;
  return true;
}

// The held keys are stored first because the core reads them through InputState during the run.
// The result refers to the one frame buffer that the next Run overwrites, so copy it to compare
// two frames.
const HandedFrame& TestFrontend::Run(const Held& held) {
  held_ = held;
  api_->run();
  return frame_;
}

void TestFrontend::Reset() { api_->reset(); }

// The size is asked for anew at each save; an empty result means that the core refused.
std::vector<std::uint8_t> TestFrontend::Save() {
  std::vector<std::uint8_t> state(api_->serialize_size());
  if (!api_->serialize(state.data(), state.size())) state.clear();
  return state;
}

bool TestFrontend::Restore(const std::vector<std::uint8_t>& state) {
  return api_->unserialize(state.data(), state.size());
}

void TestFrontend::SetOption(const std::string& key, const std::string& value) {
  settings_.options[key] = value;
  optionsChanged_ = true;
}

// Expects a frame of at least 720 by 400 pixels (80 * 9 by 25 * 16) and a font of 4096 bytes, 16
// for each of 256 characters. Returns 25 rows with trailing spaces removed.
std::vector<std::string> ReadTextScreen(const HandedFrame& frame, const std::vector<std::uint8_t>& font) {
  constexpr int kColumns = 80, kRows = 25, kCellWidth = 9, kCellHeight = 16;
  // Each glyph's rows as the card drew them, nine dots wide.
  std::array<std::array<std::uint16_t, kCellHeight>, 256> glyphs{};
  for (int c = 0; c < 256; ++c) {
    for (int y = 0; y < kCellHeight; ++y) {
      const std::uint8_t bits = font[static_cast<std::size_t>(c) * kCellHeight + y];
      // For codes 0xC0 to 0xDF the VGA repeats the eighth dot in the ninth column, so that
      // line-drawing characters join; other codes leave it blank. A row of 0xFF becomes 0x1FF for
      // 0xC4 but 0x1FE for 'A'.
      const bool ninth = c >= 0xC0 && c <= 0xDF && (bits & 1) != 0;
      glyphs[c][y] = static_cast<std::uint16_t>(bits << 1 | (ninth ? 1 : 0));
    }
  }
  auto colour = [&frame](int x, int y) {
    const std::uint8_t* p = &frame.rgb[(static_cast<std::size_t>(y) * frame.width + x) * 3];
    return static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
  };
  std::vector<std::string> rows;
  for (int row = 0; row < kRows; ++row) {
    std::string text;
    for (int column = 0; column < kColumns; ++column) {
      const int x0 = column * kCellWidth, y0 = row * kCellHeight;
      std::set<std::uint32_t> colours;
      for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) colours.insert(colour(x0 + x, y0 + y));
      }
      char read = '?';
      // A cell of one colour reads as a space, even if it holds a solid block or text in its
      // background's colour. Three or more colours leave the '?'.
      if (colours.size() == 1) read = ' ';
      if (colours.size() == 2) {
        // Either colour may be the glyph's: both are tried, printable characters first.
        for (const std::uint32_t ink : colours) {
          std::array<std::uint16_t, kCellHeight> lit{};
          // Builds the cell in the same layout as the glyph table: the leftmost dot goes to bit 8
          // and the ninth to bit 0.
          for (int y = 0; y < kCellHeight; ++y) {
            for (int x = 0; x < kCellWidth; ++x) {
              if (colour(x0 + x, y0 + y) == ink)
                lit[y] = static_cast<std::uint16_t>(lit[y] | 1 << (kCellWidth - 1 - x));
            }
          }
          // The codes run from 0x20 to 0xFF and then from 0 to 0x1F. The set yields the
          // numerically lower colour first, and a match stops the search, so a cell whose inverse
          // is also a glyph reads as what the lower colour spells.
          for (int i = 0; i < 256 && read == '?'; ++i) {
            const int c = (i + 0x20) % 256;
            if (glyphs[c] == lit) read = static_cast<char>(c);
          }
        }
      }
      text += read;
    }
    // For a blank row the search gives npos, and adding 1 wraps it to 0, so the row becomes an
    // empty string.
    rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
  }
  return rows;
}

}  // namespace retro_test
