// The libretro core as a frontend sees it, loaded by our own small frontend: what it declares,
// its frames against the capture tool's lossless recording of the same show, the buttons that
// end the show and play it again, its closing screen read back cell by cell, a missing or broken
// picture, the start-time option in each interface version, and saved states.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "capture/run_capture.h"
#include "libretro/test_frontend.h"
#include "support/decoded_frames.h"

namespace {

namespace fs = std::filesystem;
using retro_test::FrontendSettings;
using retro_test::HandedFrame;
using retro_test::Held;
using retro_test::ReadTextScreen;
using retro_test::TestFrontend;
using testing_support::ReadFile;
using testing_support::ScratchFolder;

constexpr const char* kTimeOption = "boh_intro_start_time";
constexpr const char* kNoon = "12:00:00.00";
// The loop runs from wait 446, refresh 473 at noon: this is its 28th frame.
constexpr int kLoopFrame = 500;
constexpr int kLogInfo = 1;  // retro_log_level's RETRO_LOG_INFO

std::vector<std::uint8_t> Bytes(const fs::path& file) {
  const std::string text = ReadFile(file);
  return {text.begin(), text.end()};
}

// A copy of the core alone in a folder of its own, so that only what a test puts beside it or in
// the system folder is found (the build folder holds the picture beside the built core).
const fs::path& LoneCore() {
  static const ScratchFolder folder("libretro-core");
  static const fs::path core = [] {
    const fs::path copy = folder / fs::path(INTRO_LIBRETRO_CORE).filename();
    fs::copy_file(INTRO_LIBRETRO_CORE, copy);
    return copy;
  }();
  return core;
}

// A copy of the picture alone in a folder, so that nothing is found beside the content.
const fs::path& LonePicture() {
  static const ScratchFolder folder("libretro-lone-picture");
  static const fs::path picture = [] {
    fs::copy_file(INTRO_PICTURE, folder / "boh_j.dat");
    return folder / "boh_j.dat";
  }();
  return picture;
}

// The capture tool's lossless recording of the show at noon, to the loop's first frames.
const std::vector<testing_support::RgbFrame>& RecordedAtNoon() {
  static const ScratchFolder folder("libretro-recording");
  static const std::vector<testing_support::RgbFrame> frames = [] {
    testing_support::InstallPicture(folder.path());
    const auto run =
        testing_support::RunCapture(folder.path(), std::string("--time ") + kNoon + " --until 480 --record noon.mkv");
    EXPECT_EQ(run.status, 124) << run.stderrText;
    return testing_support::DecodedFrames(folder / "noon.mkv", 320, 200);
  }();
  return frames;
}

FrontendSettings AtNoon(std::optional<fs::path> system = std::nullopt) {
  FrontendSettings settings;
  settings.options[kTimeOption] = kNoon;
  settings.system = std::move(system);
  return settings;
}

std::string LogText(const TestFrontend& frontend) {
  std::string text;
  for (const std::string& line : frontend.log) text += line;
  return text;
}

// The lines logged above the info level.
std::string WarningsAndErrors(const TestFrontend& frontend) {
  std::string text;
  for (std::size_t i = 0; i < frontend.log.size(); ++i) {
    if (frontend.logLevels[i] > kLogInfo) text += frontend.log[i];
  }
  return text;
}

// Runs frames until the closing screen shows (at most `limit`), holding `held` in the first.
int FramesUntilTheEnd(TestFrontend& frontend, const Held& held, int limit = 20) {
  for (int n = 0; n < limit; ++n) {
    if (frontend.Run(n == 0 ? held : Held{}).width == 720) return n;
  }
  return -1;
}

void RunFrames(TestFrontend& frontend, int count) {
  for (int n = 0; n < count; ++n) frontend.Run();
}

std::vector<HandedFrame> NextFrames(TestFrontend& frontend, int count) {
  std::vector<HandedFrame> frames;
  for (int n = 0; n < count; ++n) frames.push_back(frontend.Run());
  return frames;
}

bool SameFrames(const std::vector<HandedFrame>& a, const std::vector<HandedFrame>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const HandedFrame& x, const HandedFrame& y) {
    return x.width == y.width && x.height == y.height && x.rgb == y.rgb;
  });
}

class CoreTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(INTRO_VGA_FONT, system_ / "vga_font.bin");
    font_ = Bytes(INTRO_VGA_FONT);
  }
  ScratchFolder system_{"libretro-system"};
  std::vector<std::uint8_t> font_;
};

TEST_F(CoreTest, TellsTheFrontendWhatItIs) {
  TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
  EXPECT_EQ(frontend.library_name, "BOH intro");
  EXPECT_EQ(frontend.valid_extensions, "dat");
  EXPECT_FALSE(frontend.needsFullPath);
  EXPECT_TRUE(frontend.supportsNoGame);
  ASSERT_TRUE(frontend.Load(INTRO_PICTURE));
  EXPECT_TRUE(frontend.xrgb8888);
  EXPECT_DOUBLE_EQ(frontend.fps, 25175000.0 / 359200.0);
  EXPECT_EQ(frontend.sampleRate, 0.0);  // no sound at all
  EXPECT_EQ(frontend.baseWidth, 320u);
  EXPECT_EQ(frontend.baseHeight, 200u);
  EXPECT_EQ(frontend.maxWidth, 720u);
  EXPECT_EQ(frontend.maxHeight, 400u);
  EXPECT_FLOAT_EQ(frontend.aspect, 4.0f / 3.0f);
}

TEST_F(CoreTest, EveryFrameIsTheRecordingsFrame) {
  const auto& recorded = RecordedAtNoon();
  ASSERT_GT(recorded.size(), static_cast<std::size_t>(kLoopFrame));
  TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
  ASSERT_TRUE(frontend.Load(INTRO_PICTURE));
  for (std::size_t k = 0; k < recorded.size(); ++k) {
    const HandedFrame& frame = frontend.Run();
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 200);
    ASSERT_TRUE(frame.rgb == recorded[k]) << "frame " << k;
  }
  EXPECT_TRUE(frontend.geometryChanges.empty());
}

// Without content, the picture is found where a frontend's user puts it.
TEST_F(CoreTest, FindsThePictureWithoutContent) {
  const struct {
    const char* where;
    fs::path folder;
  } cases[] = {
      {"in the system folder", system_.path()},
      {"in the system folder's boh-intro folder", system_ / "boh-intro"},
      {"beside the core", LoneCore().parent_path()},
  };
  const auto& recorded = RecordedAtNoon();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    fs::create_directories(c.folder);
    fs::copy_file(INTRO_PICTURE, c.folder / "boh_j.dat");
    {
      TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
      ASSERT_TRUE(frontend.Load(std::nullopt));
      RunFrames(frontend, 460);
      EXPECT_TRUE(frontend.Run().rgb == recorded[460]);
    }
    fs::remove(c.folder / "boh_j.dat");
  }
}

TEST_F(CoreTest, StartABOrEscEndTheShowWithTheClosingScreen) {
  // The closing screen's text, as the capture tool leaves it for the same end.
  ScratchFolder capture("libretro-closing");
  testing_support::InstallPicture(capture.path());
  ASSERT_EQ(testing_support::RunCapture(capture.path(), std::string("--time ") + kNoon + " --esc 473").status, 0);
  const std::vector<std::string> closing = testing_support::ReadLines(capture / "screen.txt");

  const struct {
    const char* button;
    Held held;
  } cases[] = {{"Start", {.start = true}},
               {"A", {.a = true}},
               {"B", {.b = true}},
               {"ESC", {.esc = true}},
               // The PC had one keyboard: every player's pad presses it, a netplay client's too.
               {"Start on the second port", {.start = true, .port = 1}},
               {"B on the last port", {.b = true, .port = 15}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
    ASSERT_TRUE(frontend.Load(INTRO_PICTURE));
    RunFrames(frontend, kLoopFrame);
    ASSERT_GE(FramesUntilTheEnd(frontend, c.held), 0);
    const HandedFrame& frame = frontend.Run();
    ASSERT_EQ(frame.height, 400);
    ASSERT_EQ(frontend.geometryChanges, (std::vector<std::pair<unsigned, unsigned>>{{720, 400}}));
    const std::vector<std::string> rows = ReadTextScreen(frame, font_);
    int lastLine = 0;
    for (int row = 0; row < static_cast<int>(closing.size()); ++row) {
      const std::string& line = closing[row];
      const std::string text = line.substr(0, line.find_last_not_of(' ') + 1);
      if (text.empty()) continue;
      lastLine = row;
      // Lines of plain letters are read back as they stand; the block letters are not read.
      if (std::all_of(text.begin(), text.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; })) {
        EXPECT_EQ(rows[row], text) << "row " << row;
      }
    }
    // DOS's prompt after the program's last line end, the cursor blinking after it ('?': its
    // cell matches no glyph).
    ASSERT_LT(lastLine + 2, static_cast<int>(rows.size()));
    EXPECT_EQ(rows[lastLine + 1], "");
    EXPECT_EQ(rows[lastLine + 2], "C:\\>?");
    EXPECT_EQ(WarningsAndErrors(frontend), "");
  }
}

// The frontend's menus show what the buttons do, on every player's pad: end the show, then watch
// it again.
TEST_F(CoreTest, TheInputDescriptorsSayWhatTheButtonsDo) {
  const std::vector<std::string> show = {"START End the show", "A End the show", "B End the show"};
  const std::vector<std::string> closing = {"START Watch again", "A Watch again"};
  TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
  ASSERT_TRUE(frontend.Load(INTRO_PICTURE));
  EXPECT_EQ(frontend.inputDescriptors, show);
  EXPECT_EQ(frontend.describedPorts.size(), 16u);  // every port the core reads
  RunFrames(frontend, kLoopFrame);
  ASSERT_GE(FramesUntilTheEnd(frontend, {.b = true}), 0);
  EXPECT_EQ(frontend.inputDescriptors, closing);
  frontend.Run({.start = true});
  EXPECT_EQ(frontend.Run().width, 320);
  EXPECT_EQ(frontend.inputDescriptors, show);
}

TEST_F(CoreTest, TheCursorBlinksOnTheClosingScreen) {
  TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
  ASSERT_TRUE(frontend.Load(INTRO_PICTURE));
  RunFrames(frontend, kLoopFrame);
  ASSERT_GE(FramesUntilTheEnd(frontend, {.start = true}), 0);
  const std::vector<HandedFrame> frames = NextFrames(frontend, 40);
  // The end's first frame came before these: the cursor is on for it and 7 more, off for 8.
  for (int n = 1; n < 7; ++n) EXPECT_TRUE(frames[n].rgb == frames[0].rgb) << n;
  EXPECT_FALSE(frames[7].rgb == frames[6].rgb);
  EXPECT_TRUE(frames[7].rgb == frames[14].rgb);
  EXPECT_TRUE(frames[15].rgb == frames[0].rgb);
  // What blinks is the underline: scan lines 13 and 14 of one cell.
  std::set<int> columns, lines;
  for (std::size_t i = 0; i < frames[0].rgb.size(); ++i) {
    if (frames[0].rgb[i] == frames[7].rgb[i]) continue;
    const int pixel = static_cast<int>(i / 3);
    columns.insert(pixel % 720 / 9);
    lines.insert(pixel / 720);
  }
  EXPECT_EQ(columns.size(), 1u);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(*lines.begin() % 16, 13);
  EXPECT_EQ(*lines.rbegin() % 16, 14);
}

TEST_F(CoreTest, StartOrAPlaysTheSameShowAgain) {
  const auto& recorded = RecordedAtNoon();
  for (const Held again : {Held{.start = true}, Held{.a = true}}) {
    TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
    ASSERT_TRUE(frontend.Load(INTRO_PICTURE));
    RunFrames(frontend, kLoopFrame);
    ASSERT_GE(FramesUntilTheEnd(frontend, {.b = true}), 0);
    RunFrames(frontend, 5);
    // B does not play it again.
    EXPECT_EQ(frontend.Run({.b = true}).width, 720);
    // The press that plays it again, held for the whole show, does not end the new one.
    for (int k = 0; k <= kLoopFrame; ++k) {
      const HandedFrame& frame = frontend.Run(again);
      ASSERT_EQ(frame.width, 320) << k;
      if (k == 100 || k == kLoopFrame) {
        EXPECT_TRUE(frame.rgb == recorded[k]) << k;
      }
    }
    EXPECT_EQ(frontend.geometryChanges.back(), (std::pair<unsigned, unsigned>{320, 200}));
    // Let go and pressed again, it ends the show.
    frontend.Run();
    EXPECT_GE(FramesUntilTheEnd(frontend, again), 0);
  }
}

TEST_F(CoreTest, ResetPlaysFromTheStart) {
  const auto& recorded = RecordedAtNoon();
  TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
  ASSERT_TRUE(frontend.Load(INTRO_PICTURE));
  RunFrames(frontend, kLoopFrame);
  ASSERT_GE(FramesUntilTheEnd(frontend, {.esc = true}), 0);
  frontend.Reset();
  for (int k = 0; k < 300; ++k) ASSERT_TRUE(frontend.Run().rgb == recorded[k]) << k;
  frontend.Reset();
  EXPECT_TRUE(frontend.Run().rgb == recorded[0]);
}

// A frontend that hands no picture and finds none, or a broken picture as content: the show
// stops with its runtime error as on the PC, on the text screen, and the log says where it looked.
TEST_F(CoreTest, AMissingOrBrokenPictureIsTheShowsRuntimeError) {
  const ScratchFolder content("libretro-content");
  std::ofstream(content / "short.dat", std::ios::binary) << "not a picture";
  const struct {
    const char* what;
    std::optional<fs::path> content;
    const char* error;
    const char* logged;
  } cases[] = {
      {"no picture anywhere", std::nullopt, "Runtime error 002 at 0211:00A4.",
       "boh_j.dat is in none of the folders looked in:"},
      {"a picture of 13 bytes", content / "short.dat", "Runtime error 100 at 0262:008C.", "status 100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
    ASSERT_TRUE(frontend.Load(c.content));
    // The 13 bytes' header asks for a long decode: the error comes some 870 frames on.
    const int end = FramesUntilTheEnd(frontend, {}, 1000);
    ASSERT_GE(end, 0);
    const std::vector<std::string> rows = ReadTextScreen(frontend.Run(), font_);
    EXPECT_EQ(rows[0], c.error);
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(rows[2], "C:\\>?");
    EXPECT_NE(LogText(frontend).find(c.logged), std::string::npos) << LogText(frontend);
  }
  // The folders looked in, the system folder first.
  TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
  ASSERT_TRUE(frontend.Load(std::nullopt));
  EXPECT_NE(LogText(frontend).find(": " + system_.path().string() + ", " + (system_ / "boh-intro").string() + ", " +
                                   LoneCore().parent_path().string()),
            std::string::npos)
      << LogText(frontend);
}

// Frontends load the core from a copy (RetroArch's second instance, in a temporary folder) or
// through a link (beside retro-gtk's descriptor, beside Kodi's add-on manifest): the core finds
// its picture and font in the installed tree of its real file, or beside the content, with no
// system folder, plays the show and its closing screen, and the log names where it looked.
TEST_F(CoreTest, TheDataIsFoundHoweverTheCoreIsLoaded) {
  const auto& recorded = RecordedAtNoon();
  const ScratchFolder scratch("libretro-loaded-as");
  const fs::path coreName = fs::path(INTRO_LIBRETRO_CORE).filename();
  // A tree as installed under a prefix: the core in `libFolder`, the data in share/boh-intro.
  auto installedTree = [&](const std::string& name, const std::string& libFolder) {
    const fs::path prefix = scratch / name;
    fs::create_directories(prefix / libFolder);
    fs::create_directories(prefix / "share/boh-intro");
    fs::copy_file(INTRO_LIBRETRO_CORE, prefix / libFolder / coreName);
    fs::copy_file(INTRO_PICTURE, prefix / "share/boh-intro/boh_j.dat");
    fs::copy_file(INTRO_VGA_FONT, prefix / "share/boh-intro/vga_font.bin");
    return prefix;
  };
  const fs::path multiarch = installedTree("multiarch", "lib/x86_64-linux-gnu/libretro");
  const fs::path plain = installedTree("plain", "lib/libretro");
  // Linked from a folder of its own, as a descriptor or an add-on is, and a link to that link.
  fs::create_directories(scratch / "descriptor");
  fs::create_symlink(multiarch / "lib/x86_64-linux-gnu/libretro" / coreName, scratch / "descriptor" / coreName);
  fs::create_directories(scratch / "addon/deeper/still");
  fs::create_symlink(scratch / "descriptor" / coreName, scratch / "addon/deeper/still" / coreName);
  fs::create_directories(scratch / "plain-link");
  fs::create_symlink(plain / "lib/libretro" / coreName, scratch / "plain-link" / coreName);
  // The content, with the font beside it.
  fs::create_directories(scratch / "content");
  fs::copy_file(INTRO_PICTURE, scratch / "content/boh_j.dat");
  fs::copy_file(INTRO_VGA_FONT, scratch / "content/vga_font.bin");

  const struct {
    const char* what;
    fs::path core;
    std::optional<fs::path> content;
    fs::path dataFolder;
  } cases[] = {
      {"installed in lib/<multiarch>/libretro", multiarch / "lib/x86_64-linux-gnu/libretro" / coreName, std::nullopt,
       multiarch / "share/boh-intro"},
      {"through a link", scratch / "descriptor" / coreName, std::nullopt, multiarch / "share/boh-intro"},
      {"through a link to a link", scratch / "addon/deeper/still" / coreName, std::nullopt,
       multiarch / "share/boh-intro"},
      {"through a link into lib/libretro", scratch / "plain-link" / coreName, std::nullopt, plain / "share/boh-intro"},
      {"alone, the font beside the content", LoneCore(), scratch / "content/boh_j.dat", scratch / "content"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestFrontend frontend(c.core, AtNoon());
    ASSERT_TRUE(frontend.Load(c.content));
    const std::string log = LogText(frontend);
    EXPECT_EQ(WarningsAndErrors(frontend), "");
    if (!c.content) {
      EXPECT_NE(log.find("boh_j.dat found in " + c.dataFolder.string() + " (looked in "), std::string::npos) << log;
    }
    EXPECT_NE(log.find("vga_font.bin found in " + c.dataFolder.string() + " (looked in "), std::string::npos) << log;
    RunFrames(frontend, kLoopFrame);
    EXPECT_TRUE(frontend.Run().rgb == recorded[kLoopFrame]);
    // The closing screen in the font found, DOS's prompt on it.
    ASSERT_GE(FramesUntilTheEnd(frontend, {.esc = true}), 0);
    const std::vector<std::string> rows = ReadTextScreen(frontend.Run(), font_);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "C:\\>?"), rows.end());
  }

  // A copy alone in a temporary folder finds the data in the folders the build installs to and
  // the Debian package does, which the log names after the folders of the copy.
  TestFrontend frontend(LoneCore(), AtNoon());
  ASSERT_TRUE(frontend.Load(std::nullopt));
  const std::string log = LogText(frontend);
  const std::string lone = LoneCore().parent_path().string();
  EXPECT_NE(log.find("boh_j.dat is in none of the folders looked in: " + lone + ", "), std::string::npos) << log;
  EXPECT_NE(log.find(", " INTRO_INSTALLED_DATA_DIR ", " INTRO_PACKAGE_DATA_DIR "\n"), std::string::npos) << log;
}

// Content handed by its path alone, without its bytes, as some frontends hand it: read from that
// path, which the log says; where it names no file the show meets the runtime error the PC
// would have, and the log says what the path is.
TEST_F(CoreTest, ContentAsAPathAloneIsReadFromThatPath) {
  const auto& recorded = RecordedAtNoon();
  const ScratchFolder content("libretro-path-only");
  fs::create_directory(content / "folder.dat");
  ASSERT_EQ(::mkfifo((content / "fifo.dat").c_str(), 0600), 0);
  const struct {
    const char* what;
    fs::path path;
    const char* error;  // the closing screen's first line; none: the show plays
    const char* logged;
  } cases[] = {
      {"a file", LonePicture(), nullptr, "the picture is read from "},
      {"a missing path", content / "missing.dat", "Runtime error 002 at 0211:00A4.", " does not exist"},
      {"a folder", content / "folder.dat", "Runtime error 005 at 0211:00A4.", " is a folder, not a file"},
      {"a FIFO", content / "fifo.dat", "Runtime error 005 at 0211:00A4.", " is a FIFO, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FrontendSettings settings = AtNoon(system_.path());
    settings.contentAsPathOnly = true;
    TestFrontend frontend(LoneCore(), settings);
    ASSERT_TRUE(frontend.Load(c.path));
    if (c.error == nullptr) {
      EXPECT_NE(LogText(frontend).find(c.logged + c.path.string()), std::string::npos) << LogText(frontend);
      RunFrames(frontend, kLoopFrame);
      EXPECT_TRUE(frontend.Run().rgb == recorded[kLoopFrame]);
      continue;
    }
    EXPECT_NE(WarningsAndErrors(frontend).find(c.path.string() + c.logged), std::string::npos) << LogText(frontend);
    ASSERT_GE(FramesUntilTheEnd(frontend, {}, 100), 0);
    EXPECT_EQ(ReadTextScreen(frontend.Run(), font_)[0], c.error);
  }
}

// A start time the option cannot mean is "now", and one line in the log says so, once.
TEST_F(CoreTest, AnInvalidStartTimeIsNowAndOneLogLine) {
  for (const char* value : {"", "garbage", "25:00:00.00", "12:00:00", "NOW", "now", kNoon}) {
    SCOPED_TRACE(std::string("\"") + value + "\"");
    FrontendSettings settings = AtNoon(system_.path());
    settings.options[kTimeOption] = value;
    TestFrontend frontend(LoneCore(), settings);
    ASSERT_TRUE(frontend.Load(INTRO_PICTURE));
    RunFrames(frontend, 3);
    frontend.Reset();
    RunFrames(frontend, 3);
    const bool valid = value == std::string("now") || value == std::string(kNoon);
    const std::string warnings = WarningsAndErrors(frontend);
    if (valid) {
      EXPECT_EQ(warnings, "");
    } else {
      EXPECT_EQ(warnings, std::string("[BOH intro] boh_intro_start_time \"") + value +
                              "\" is not \"now\" nor a time of day such as 12:00:00.00: the show starts now\n");
    }
  }
}

// A frontend that leaves out a call: a line in the log, never a call through a null pointer.
// Each case loads a copy of the core of its own, as a frontend that starts does: a core once
// loaded in this process keeps the callbacks it was given before.
TEST_F(CoreTest, AMissingCallbackIsALogLineAndNoCrash) {
  const auto& recorded = RecordedAtNoon();
  const ScratchFolder copies("libretro-fresh-cores");
  int made = 0;
  auto freshCore = [&] {
    const fs::path folder = copies / std::to_string(++made);
    fs::create_directory(folder);
    fs::copy_file(LoneCore(), folder / LoneCore().filename());
    return folder / LoneCore().filename();
  };
  {
    // No environment at all: the show cannot be set up, and says so on standard error.
    FrontendSettings settings = AtNoon(system_.path());
    settings.setEnvironment = false;
    TestFrontend frontend(freshCore(), settings);
    EXPECT_FALSE(frontend.Load(INTRO_PICTURE));
    frontend.Run();
  }
  const struct {
    const char* what;
    bool video;
    bool input;
    const char* logged;
  } cases[] = {
      {"no video callback", false, true, "the frontend gave no video callback: the frames are not shown\n"},
      {"no input callbacks", true, false, "the frontend gave no input callbacks: the show plays without buttons\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FrontendSettings settings = AtNoon(system_.path());
    settings.setVideo = c.video;
    settings.setInput = c.input;
    TestFrontend frontend(freshCore(), settings);
    ASSERT_TRUE(frontend.Load(INTRO_PICTURE));
    RunFrames(frontend, kLoopFrame);
    const HandedFrame& frame = frontend.Run({.esc = true});
    EXPECT_EQ(WarningsAndErrors(frontend), std::string("[BOH intro] ") + c.logged);
    // The show went on all the same: in time, and without buttons to the loop and past it.
    EXPECT_EQ(frontend.framesHanded, c.video ? kLoopFrame + 1 : 0);
    if (c.video) {
      EXPECT_TRUE(frame.rgb == recorded[kLoopFrame]);
    }
    if (!c.input) {
      EXPECT_EQ(FramesUntilTheEnd(frontend, {.esc = true}), -1);
    }
  }
}

TEST_F(CoreTest, WithoutTheFontTheClosingScreenIsBlackAndTheLogSaysWhy) {
  fs::remove(system_ / "vga_font.bin");
  TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
  ASSERT_TRUE(frontend.Load(LonePicture()));
  EXPECT_NE(LogText(frontend).find("the closing screen stays black: vga_font.bin is in none"), std::string::npos);
  RunFrames(frontend, kLoopFrame);
  ASSERT_GE(FramesUntilTheEnd(frontend, {.start = true}), 0);
  const HandedFrame& frame = frontend.Run();
  EXPECT_EQ(frame.width, 720);
  EXPECT_TRUE(std::all_of(frame.rgb.begin(), frame.rgb.end(), [](std::uint8_t v) { return v == 0; }));
}

// The option is declared in the form the frontend's interface version takes, "now" its default,
// and its value is the show's start time.
TEST_F(CoreTest, TheStartTimeOptionInEachInterfaceVersion) {
  const auto& recorded = RecordedAtNoon();
  for (const unsigned version : {2u, 1u, 0u}) {
    SCOPED_TRACE(version);
    FrontendSettings settings = AtNoon(system_.path());
    settings.optionsVersion = version;
    TestFrontend frontend(LoneCore(), settings);
    ASSERT_EQ(frontend.optionKeys, std::vector<std::string>{kTimeOption});
    const std::vector<std::string>& values = frontend.optionValues[kTimeOption];
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front(), "now");
    EXPECT_NE(std::find(values.begin(), values.end(), kNoon), values.end());
    ASSERT_TRUE(frontend.Load(INTRO_PICTURE));
    RunFrames(frontend, kLoopFrame);
    EXPECT_TRUE(frontend.Run().rgb == recorded[kLoopFrame]);
  }
}

TEST_F(CoreTest, AnotherStartTimeTakesEffectWhenTheShowStartsAgain) {
  const auto& recorded = RecordedAtNoon();
  TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
  ASSERT_TRUE(frontend.Load(INTRO_PICTURE));
  RunFrames(frontend, 10);
  frontend.SetOption(kTimeOption, "03:00:00.00");
  RunFrames(frontend, kLoopFrame - 10);
  EXPECT_TRUE(frontend.Run().rgb == recorded[kLoopFrame]);  // this show still starts at noon
  frontend.Reset();
  RunFrames(frontend, kLoopFrame);
  EXPECT_FALSE(frontend.Run().rgb == recorded[kLoopFrame]);  // the stars lie elsewhere
}

TEST_F(CoreTest, ASavedStatePlaysOnFromWhereItWasSaved) {
  std::vector<std::uint8_t> closing;
  std::vector<HandedFrame> afterClosing;
  {
    TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
    ASSERT_TRUE(frontend.Load(INTRO_PICTURE));
    RunFrames(frontend, 100);
    const std::vector<std::uint8_t> early = frontend.Save();
    ASSERT_FALSE(early.empty());
    const std::vector<HandedFrame> afterEarly = NextFrames(frontend, 30);
    RunFrames(frontend, kLoopFrame - 130);
    // ESC held for a while in the loop, then the closing screen.
    for (int n = 0; n < 3; ++n) frontend.Run({.esc = true});
    RunFrames(frontend, 11);
    closing = frontend.Save();
    ASSERT_EQ(closing.size(), early.size());
    afterClosing = NextFrames(frontend, 20);
    ASSERT_EQ(afterClosing[0].width, 720);

    // Back to the show (as rewinding does), and on to the closing screen again.
    ASSERT_TRUE(frontend.Restore(early));
    EXPECT_TRUE(SameFrames(NextFrames(frontend, 30), afterEarly));
    EXPECT_EQ(frontend.geometryChanges.back(), (std::pair<unsigned, unsigned>{320, 200}));
    ASSERT_TRUE(frontend.Restore(closing));
    EXPECT_TRUE(SameFrames(NextFrames(frontend, 20), afterClosing));
  }
  // In a core just loaded, with another start time set: the state's own show.
  FrontendSettings settings = AtNoon(system_.path());
  settings.options[kTimeOption] = "now";
  TestFrontend fresh(LoneCore(), settings);
  ASSERT_TRUE(fresh.Load(INTRO_PICTURE));
  ASSERT_TRUE(fresh.Restore(closing));
  EXPECT_TRUE(SameFrames(NextFrames(fresh, 20), afterClosing));
}

// A state saved in each part of the opening and at the loop's start, loaded into a core just
// loaded with another start time: the frames that follow are the recording's.
TEST_F(CoreTest, AStateFromEachPartOfTheShowPlaysOnWithTheRecordingsFrames) {
  const auto& recorded = RecordedAtNoon();
  for (const int frame : {3, 100, 350, 455, 474}) {
    SCOPED_TRACE("saved before frame " + std::to_string(frame));
    std::vector<std::uint8_t> state;
    {
      TestFrontend saving(LoneCore(), AtNoon(system_.path()));
      ASSERT_TRUE(saving.Load(INTRO_PICTURE));
      RunFrames(saving, frame);
      state = saving.Save();
    }
    FrontendSettings settings = AtNoon(system_.path());
    settings.options[kTimeOption] = "now";
    TestFrontend loading(LoneCore(), settings);
    ASSERT_TRUE(loading.Load(INTRO_PICTURE));
    RunFrames(loading, 7);
    ASSERT_TRUE(loading.Restore(state));
    for (int n = frame; n < frame + 5; ++n) EXPECT_TRUE(loading.Run().rgb == recorded[n]) << "frame " << n;
  }
}

// A refused state is one line in the frontend's log that says why: one of another format, a
// longer buffer, and one of another picture's show (the same picture with one palette level
// changed, as content).
TEST_F(CoreTest, ARefusedStateIsOneLineInTheLog) {
  const fs::path otherPicture = system_.path() / "other" / "boh_j.dat";
  fs::create_directories(otherPicture.parent_path());
  fs::copy_file(INTRO_PICTURE, otherPicture);
  {
    std::fstream file(otherPicture, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(-1, std::ios::end);
    file.put('\x01');
  }
  const std::vector<std::uint8_t> state = [&] {
    TestFrontend saving(LoneCore(), AtNoon(system_.path()));  // one test frontend at a time
    EXPECT_TRUE(saving.Load(INTRO_PICTURE));
    RunFrames(saving, 20);
    return saving.Save();
  }();

  struct Case {
    const char* what;
    fs::path content;
    std::vector<std::uint8_t> state;
    std::string line;
  };
  std::vector<std::uint8_t> otherFormat = state;
  otherFormat[8] = 1;  // the version
  std::vector<std::uint8_t> longer = state;
  longer.push_back(0);
  const std::string length = std::to_string(state.size());
  const std::vector<Case> cases = {
      {"another format", INTRO_PICTURE, otherFormat, "it is of format 1, this core reads format "},
      {"a longer buffer", INTRO_PICTURE, longer,
       "it is " + std::to_string(state.size() + 1) + " bytes long and says " + length + ", where a state is " + length},
      {"another picture", otherPicture, state, "it is a state of another picture ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
    ASSERT_TRUE(frontend.Load(c.content));
    RunFrames(frontend, 20);
    const std::size_t linesBefore = frontend.log.size();
    EXPECT_FALSE(frontend.Restore(c.state));
    ASSERT_EQ(frontend.log.size(), linesBefore + 1);
    EXPECT_EQ(frontend.log.back().rfind("[BOH intro] the state is refused: " + c.line, 0), 0u) << frontend.log.back();
  }
}

TEST_F(CoreTest, BytesThatAreNoStateChangeNothing) {
  TestFrontend frontend(LoneCore(), AtNoon(system_.path()));
  ASSERT_TRUE(frontend.Load(INTRO_PICTURE));
  RunFrames(frontend, 200);
  std::vector<std::uint8_t> state = frontend.Save();
  const std::vector<HandedFrame> expected = NextFrames(frontend, 10);
  ASSERT_TRUE(frontend.Restore(state));
  std::vector<std::uint8_t> wrong = state;
  wrong[0] ^= 0xFF;  // not our magic
  EXPECT_FALSE(frontend.Restore(wrong));
  wrong = state;
  wrong[8] = 24;  // no hour of the day
  EXPECT_FALSE(frontend.Restore(wrong));
  EXPECT_FALSE(frontend.Restore(std::vector<std::uint8_t>(state.begin(), state.begin() + 10)));
  EXPECT_TRUE(SameFrames(NextFrames(frontend, 10), expected));
}

}  // namespace
