// The libretro API of the core: the frontend owns the loop and calls retro_run once a frame; each
// call polls the pad, runs the show one refresh (core_session.h) and hands that refresh's frame.
// Everything else here is the API's bookkeeping: the option, the log, the content, the geometry
// and the saved states. Nothing here ends the process or throws into the frontend: what goes
// wrong is a line in the frontend's log and a screen.
#include <libretro.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "program/show.h"
#include "frontends/shared/start_time.h"
#include "frontends/shared/vga_font_file.h"
#include "frontends/libretro/core_session.h"
#include "frontends/libretro/end_line.h"
#include "frontends/libretro/start_time_option.h"
#include "host/disk_files.h"
#include "host/memory_files.h"
#include "host/data_files.h"
#include "host/utf8_names.h"
#include "pc/clock.h"

namespace {

using libretro_core::CoreSession;

retro_environment_t environment = nullptr;
retro_video_refresh_t videoRefresh = nullptr;
retro_input_poll_t inputPoll = nullptr;
retro_input_state_t inputState = nullptr;
retro_log_printf_t frontendLog = nullptr;

std::unique_ptr<CoreSession> session;
int frameWidth = pc::kScreenWidth;  // the size the frontend was last told
int frameHeight = pc::kScreenHeight;
bool endLogged = false;

void Log(retro_log_level level, const std::string& line) {
  if (frontendLog != nullptr) {
    frontendLog(level, "[BOH intro] %s\n", line.c_str());
  } else {
    std::fprintf(stderr, "[BOH intro] %s\n", line.c_str());
  }
}

// The option's definition, in either version's struct (their fields of the same name agree).
template <typename Definition>
void DefineStartTime(Definition& definition) {
  definition.key = libretro_core::kStartTimeKey;
  definition.desc = libretro_core::kStartTimeLabel;
  definition.info = libretro_core::kStartTimeInfo;
  for (std::size_t i = 0; i < libretro_core::kStartTimeValues.size(); ++i) {
    definition.values[i].value = libretro_core::kStartTimeValues[i];
  }
  definition.default_value = libretro_core::kStartTimeValues[0];
}

// The option, in the form each version of the interface takes; the lists end in an empty entry.
void DeclareStartTimeOption() {
  unsigned version = 0;
  if (!environment(RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION, &version)) version = 0;
  if (version >= 2) {
    static retro_core_option_v2_definition definitions[2] = {};
    DefineStartTime(definitions[0]);
    static retro_core_option_v2_category categories[1] = {};
    static retro_core_options_v2 options{categories, definitions};
    environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2, &options);
  } else if (version == 1) {
    static retro_core_option_definition definitions[2] = {};
    DefineStartTime(definitions[0]);
    environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS, definitions);
  } else {
    static const std::string description = [] {
      // "Start time; now|00:00:00.00|...": the label, then the values, the default first.
      std::string text = libretro_core::kStartTimeLabel;
      text += ';';
      for (std::size_t i = 0; i < libretro_core::kStartTimeValues.size(); ++i) {
        text += i == 0 ? ' ' : '|';
        text += libretro_core::kStartTimeValues[i];
      }
      return text;
    }();
    static const retro_variable variables[2] = {{libretro_core::kStartTimeKey, description.c_str()},
                                                {nullptr, nullptr}};
    environment(RETRO_ENVIRONMENT_SET_VARIABLES, const_cast<retro_variable*>(variables));
  }
}

// The time the next show starts at, as the option says now (frontend::StartTime, as every front
// end takes it). A value that names no time of day means "now", and the log says so once for that
// value: the frontend is asked again at every start.
pc::TimeOfDay StartTime() {
  static std::optional<std::string> rejected;
  std::optional<pc::TimeOfDay> fixed;
  retro_variable variable{libretro_core::kStartTimeKey, nullptr};
  if (environment != nullptr && environment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) && variable.value != nullptr) {
    fixed = libretro_core::FixedStartTime(variable.value);
    if (!fixed && variable.value != libretro_core::kStartTimeNow && rejected != variable.value) {
      rejected = variable.value;
      Log(RETRO_LOG_WARN, std::string(libretro_core::kStartTimeKey) + " \"" + variable.value +
                              "\" is not \"now\" nor a time of day such as 12:00:00.00: the show starts now");
    }
  }
  return frontend::StartTime(fixed);
}

std::optional<std::filesystem::path> SystemFolder() {
  const char* folder = nullptr;
  if (!environment(RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY, &folder) || folder == nullptr || *folder == '\0') {
    return std::nullopt;
  }
  return std::filesystem::path(folder);
}

// The folder the content came from, where the frontend named its path.
std::optional<std::filesystem::path> ContentFolder(const retro_game_info* game) {
  if (game == nullptr || game->path == nullptr || *game->path == '\0') return std::nullopt;
  return host::PathFromUtf8(game->path).parent_path();
}

// Content handed by its path alone, without its bytes (as some frontends do): the picture is
// read from that path, as the disk's files are. What the PC would not have opened (a folder, a
// FIFO) or could not find is its runtime error on the screen, and a line in the log.
std::shared_ptr<const pc::HostFiles> ContentAtPath(const char* utf8Path) {
  const std::filesystem::path path = host::PathFromUtf8(utf8Path);
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::is_regular_file(status)) {
    Log(RETRO_LOG_INFO,
        std::string("the frontend handed the content's path alone: the picture is read from ") + utf8Path);
  } else if (!std::filesystem::exists(status)) {
    Log(RETRO_LOG_ERROR, std::string("the content ") + utf8Path + " does not exist: the show cannot open its picture");
  } else {
    const char* what = std::filesystem::is_directory(status) ? "a folder"
                       : std::filesystem::is_fifo(status)    ? "a FIFO"
                                                             : "no regular file";
    Log(RETRO_LOG_ERROR,
        std::string("the content ") + utf8Path + " is " + what + ", not a file: the show cannot open its picture");
  }
  return std::make_shared<host::DiskFileAs>(intro::PictureFile, path);
}

// The picture: the content's bytes when there is content, otherwise the first of the core's data
// folders that holds it. Where none does, the show meets "file not found", as on the PC, and the
// log names the folders.
std::shared_ptr<const pc::HostFiles> PictureFiles(const retro_game_info* game) {
  if (game != nullptr && game->data != nullptr) {
    auto files = std::make_shared<host::MemoryFiles>();
    const auto* bytes = static_cast<const std::uint8_t*>(game->data);
    files->Add(intro::PictureFile, std::vector<std::uint8_t>(bytes, bytes + game->size));
    return files;
  }
  if (game != nullptr && game->path != nullptr && *game->path != '\0') return ContentAtPath(game->path);
  const host::DataFileSearch search = host::LookForCoreDataFile(intro::PictureFile, SystemFolder());
  if (!search.found) {
    // Not the frontend's current folder, which is no business of the core's: no files at all.
    Log(RETRO_LOG_ERROR, host::DataFileMissingLine(search));
    return std::make_shared<host::MemoryFiles>();
  }
  Log(RETRO_LOG_INFO, host::DataFileFoundLine(search));
  return std::make_shared<host::DiskFiles>(*search.found);
}

// The VGA font of the closing screen, from the same folders and the content's own; without it
// the closing screen is black, and the log says why.
std::optional<std::vector<std::uint8_t>> Font(const retro_game_info* game) {
  std::string why;
  const host::DataFileSearch search =
      host::LookForCoreDataFile(frontend::kVgaFontFile, SystemFolder(), ContentFolder(game));
  auto font = frontend::ReadFoundVgaFont(search, why);
  if (font) {
    Log(RETRO_LOG_INFO, host::DataFileFoundLine(search));
  } else {
    Log(RETRO_LOG_WARN, "the closing screen stays black: " + why);
  }
  return font;
}

// The PC had one keyboard, and every player's pad presses it: Start, A or B on any port ends the
// show (a netplay client's as well as the host's), and the frontend's keyboard does too. Ports up
// to RetroArch's count of users; a port with nothing on it holds nothing.
constexpr unsigned kPorts = 16;

bool HeldOnAnyPort(unsigned id) {
  for (unsigned port = 0; port < kPorts; ++port) {
    if (inputState(port, RETRO_DEVICE_JOYPAD, 0, id) != 0) return true;
  }
  return false;
}

// A frontend that gave no input callbacks holds nothing; the log says so once.
libretro_core::Controls PolledControls() {
  if (inputPoll == nullptr || inputState == nullptr) {
    static bool said = false;
    if (!said) Log(RETRO_LOG_WARN, "the frontend gave no input callbacks: the show plays without buttons");
    said = true;
    return {};
  }
  inputPoll();
  const bool start = HeldOnAnyPort(RETRO_DEVICE_ID_JOYPAD_START);
  const bool a = HeldOnAnyPort(RETRO_DEVICE_ID_JOYPAD_A);
  const bool b = HeldOnAnyPort(RETRO_DEVICE_ID_JOYPAD_B);
  const bool esc = inputState(0, RETRO_DEVICE_KEYBOARD, 0, RETROK_ESCAPE) != 0;
  return {start || a || b || esc, start || a};
}

// What the pad's buttons do, for the frontend's menus (RetroArch's Controls), on every port:
// during the show Start, A and B end it; on the closing screen Start and A play it again. Told
// again whenever that changes.
std::optional<bool> describedClosing;
void DescribeInputs(bool closing) {
  if (describedClosing == closing) return;
  describedClosing = closing;
  static const auto described = [](bool closingScreen) {
    std::vector<retro_input_descriptor> list;
    for (unsigned port = 0; port < kPorts; ++port) {
      if (closingScreen) {
        list.push_back({port, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_START, "Watch again"});
        list.push_back({port, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_A, "Watch again"});
      } else {
        list.push_back({port, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_START, "End the show"});
        list.push_back({port, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_A, "End the show"});
        list.push_back({port, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_B, "End the show"});
      }
    }
    list.push_back({0, 0, 0, 0, nullptr});
    return list;
  };
  static const std::vector<retro_input_descriptor> show = described(false);
  static const std::vector<retro_input_descriptor> closingScreen = described(true);
  environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS,
              const_cast<retro_input_descriptor*>(closing ? closingScreen.data() : show.data()));
}

void TellGeometry(int width, int height) {
  if (width == frameWidth && height == frameHeight) return;
  frameWidth = width;
  frameHeight = height;
  retro_game_geometry geometry{static_cast<unsigned>(width), static_cast<unsigned>(height),
                               static_cast<unsigned>(frontend::kTextPixelWidth),
                               static_cast<unsigned>(frontend::kTextPixelHeight), 4.0f / 3.0f};
  environment(RETRO_ENVIRONMENT_SET_GEOMETRY, &geometry);
}

void LogEnd() {
  if (endLogged || !session->Ended()) return;
  endLogged = true;
  if (const auto line = libretro_core::EndLine(*session->Ended(), session->StandardOutput())) {
    Log(RETRO_LOG_ERROR, *line);
  }
}

// Nothing may unwind into the frontend, which is C: a failure (memory that cannot be had) is a
// line in its log, and the show is given up; the frontend's loop goes on, with no new frames.
template <typename Work>
void Guarded(const char* what, Work&& work) {
  try {
    work();
  } catch (const std::exception& failure) {
    Log(RETRO_LOG_ERROR, std::string("cannot ") + what + ": " + failure.what());
    session.reset();
  } catch (...) {
    Log(RETRO_LOG_ERROR, std::string("cannot ") + what + ": a failure of no known kind");
    session.reset();
  }
}

}  // namespace

RETRO_API unsigned retro_api_version() { return RETRO_API_VERSION; }

RETRO_API void retro_set_environment(retro_environment_t callback) {
  environment = callback;
  if (environment == nullptr) return;
  bool noContent = true;
  environment(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &noContent);
  DeclareStartTimeOption();
}
RETRO_API void retro_set_video_refresh(retro_video_refresh_t callback) { videoRefresh = callback; }
RETRO_API void retro_set_audio_sample(retro_audio_sample_t) {}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t) {}
RETRO_API void retro_set_input_poll(retro_input_poll_t callback) { inputPoll = callback; }
RETRO_API void retro_set_input_state(retro_input_state_t callback) { inputState = callback; }
RETRO_API void retro_set_controller_port_device(unsigned, unsigned) {}

RETRO_API void retro_init() {
  retro_log_callback log{};
  frontendLog = environment != nullptr && environment(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &log) ? log.log : nullptr;
}

RETRO_API void retro_deinit() {
  session.reset();
  frontendLog = nullptr;
}

RETRO_API void retro_get_system_info(retro_system_info* info) {
  *info = {};
  info->library_name = "BOH intro";
  info->library_version = INTRO_VERSION;
  info->valid_extensions = "dat";
  info->need_fullpath = false;
  info->block_extract = false;
}

RETRO_API void retro_get_system_av_info(retro_system_av_info* info) {
  *info = {};
  info->geometry = {static_cast<unsigned>(frameWidth), static_cast<unsigned>(frameHeight),
                    static_cast<unsigned>(frontend::kTextPixelWidth), static_cast<unsigned>(frontend::kTextPixelHeight),
                    4.0f / 3.0f};
  info->timing.fps = static_cast<double>(pc::kDotClockHz) / (pc::kDotsPerLine * pc::kLinesPerRefresh);
  info->timing.sample_rate = 0;  // the PC made no sound: no audio at all
}

RETRO_API bool retro_load_game(const retro_game_info* game) {
  if (environment == nullptr) {
    Log(RETRO_LOG_ERROR, "retro_load_game came before retro_set_environment: no show without a frontend to ask");
    return false;
  }
  retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
  if (!environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) {
    Log(RETRO_LOG_ERROR, "the frontend cannot take XRGB8888 frames");
    return false;
  }
  try {
    session.reset();
    frameWidth = pc::kScreenWidth;
    frameHeight = pc::kScreenHeight;
    endLogged = false;
    auto picture = PictureFiles(game);
    auto font = Font(game);
    session = std::make_unique<CoreSession>(std::move(picture), std::move(font), StartTime);
    describedClosing.reset();
    DescribeInputs(false);
    return true;
  } catch (const std::exception& failure) {
    Log(RETRO_LOG_ERROR, std::string("cannot start the show: ") + failure.what());
  } catch (...) {
    Log(RETRO_LOG_ERROR, "cannot start the show: a failure of no known kind");
  }
  session.reset();
  return false;
}

RETRO_API bool retro_load_game_special(unsigned, const retro_game_info*, size_t) { return false; }

RETRO_API void retro_unload_game() { session.reset(); }

RETRO_API void retro_reset() {
  if (!session) return;
  Guarded("restart the show", [] {
    session->Restart();
    endLogged = false;
  });
}

RETRO_API void retro_run() {
  if (!session) return;
  Guarded("run the show", [] {
    const bool wasEnded = session->Ended().has_value();
    const libretro_core::Frame frame = session->Run(PolledControls());
    if (wasEnded && !session->Ended()) endLogged = false;  // played again
    LogEnd();
    DescribeInputs(session->Ended().has_value());
    TellGeometry(frame.width, frame.height);
    if (videoRefresh == nullptr) {
      // The show goes on in time; its frames have nowhere to go.
      static bool said = false;
      if (!said) Log(RETRO_LOG_WARN, "the frontend gave no video callback: the frames are not shown");
      said = true;
      return;
    }
    videoRefresh(frame.pixels, static_cast<unsigned>(frame.width), static_cast<unsigned>(frame.height),
                 static_cast<std::size_t>(frame.width) * sizeof(std::uint32_t));
  });
}

RETRO_API size_t retro_serialize_size() { return CoreSession::StateBytes(); }

RETRO_API bool retro_serialize(void* data, size_t size) {
  bool saved = false;
  if (!session) return false;
  Guarded("save the state", [&] {
    const auto why = session->Save({static_cast<std::uint8_t*>(data), size});
    if (why) Log(RETRO_LOG_WARN, "cannot save the state: " + *why);
    saved = !why;
  });
  return saved;
}

// A state that fails any check is refused before anything changes, with one line that says why;
// so is one whose show cannot reach its frame within its stretch (only a state made by hand),
// which is run on while the running show stands still.
RETRO_API bool retro_unserialize(const void* data, size_t size) {
  bool loaded = false;
  if (!session) return false;
  Guarded("load the state", [&] {
    const auto why = session->Load({static_cast<const std::uint8_t*>(data), size});
    if (why) Log(RETRO_LOG_WARN, "the state is refused: " + *why);
    loaded = !why;
    if (loaded) endLogged = session->Ended().has_value();
  });
  return loaded;
}

RETRO_API void retro_cheat_reset() {}
RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}

RETRO_API unsigned retro_get_region() { return RETRO_REGION_NTSC; }

RETRO_API void* retro_get_memory_data(unsigned) { return nullptr; }
RETRO_API size_t retro_get_memory_size(unsigned) { return 0; }
