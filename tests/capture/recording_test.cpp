// Recordings as a viewer gets them: each file decoded by the ffmpeg and ffprobe programs, not by
// the libraries that wrote it, and compared with the capture tool's own dumps of the same run.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "capture/run_capture.h"
#include "support/decoded_frames.h"
#include "frontends/shared/frame_scaler.h"
#include "frontends/looks/looks.h"
#include "frontends/looks/scaler.h"
#include "frontends/shared/text_colours.h"
#include "frontends/shared/text_screen_pixels.h"

namespace {

using testing_support::CommandOutput;
using testing_support::DecodedFrames;
using testing_support::InstallPicture;
using testing_support::ReadFile;
using testing_support::RunCapture;
using testing_support::ScratchFolder;

using Frame = testing_support::RgbFrame;

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// One refresh is 359,200 / 25,175,000 s.
constexpr double kRefreshSeconds = 359200.0 / 25175000.0;

// Waits across the show: the wave's four passes, its last step before the pause, both fades
// (first, middle and last steps), the roll-up, and the first loop frames.
const std::string kWaits = "1,40,100,180,260,288,289,320,351,352,383,414,415,430,445,446,447,448,450";
constexpr int kLastWait = 450;
// A run stopped at its last wait: its recording holds every refresh up to that wait's.
const std::string kShow = "--time 10:00:00.00 --until 450 --dump " + kWaits;

struct FrameTime {
  double start = 0;  // seconds
  double duration = 0;
};

std::vector<FrameTime> FrameTimes(const std::filesystem::path& file) {
  const auto probe = nlohmann::json::parse(CommandOutput(
      "ffprobe -v error -show_entries frame=pts_time,pkt_duration_time -of json '" + file.string() + "'"));
  std::vector<FrameTime> times;
  for (const auto& frame : probe["frames"]) {
    times.push_back(
        {std::stod(frame["pts_time"].get<std::string>()),
         frame.contains("pkt_duration_time") ? std::stod(frame["pkt_duration_time"].get<std::string>()) : 0});
  }
  return times;
}

std::string Probe(const std::filesystem::path& file, const std::string& entry) {
  std::string value = CommandOutput("ffprobe -v error -select_streams v -show_entries stream=" + entry +
                                    " -of default=nw=1:nk=1 '" + file.string() + "'");
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

// The PNG dump of a wait, as RGB.
Frame DumpPng(const ScratchFolder& folder, int wait) {
  char name[32];
  std::snprintf(name, sizeof name, "wait-%06d.png", wait);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&image, (folder / name).c_str())) << name;
  image.format = PNG_FORMAT_RGB;
  Frame pixels(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << name;
  return pixels;
}

// Each dumped wait and the refresh whose retrace it saw.
std::map<int, int> RefreshOfWait(const ScratchFolder& folder) {
  std::map<int, int> refreshes;
  for (int wait : {1, 40, 100, 180, 260, 288, 289, 320, 351, 352, 383, 414, 415, 430, 445, 446, 447, 448, 450}) {
    char name[32];
    std::snprintf(name, sizeof name, "wait-%06d.json", wait);
    refreshes[wait] = nlohmann::json::parse(ReadFile(folder / name))["refresh"].get<int>();
  }
  return refreshes;
}

struct Recorded {
  std::unique_ptr<ScratchFolder> folder;
  std::filesystem::path file;
};

Recorded Record(const std::string& name, const std::string& extra = "") {
  Recorded recorded{std::make_unique<ScratchFolder>("record-" + name), {}};
  InstallPicture(recorded.folder->path());
  const auto run = RunCapture(recorded.folder->path(), kShow + " --record " + name + " " + extra);
  EXPECT_EQ(run.status, 124) << run.stderrText;
  EXPECT_EQ(run.stderrText, "boh-intro-capture: the show still ran after wait 450; stopped it\n");
  recorded.file = *recorded.folder / name;
  EXPECT_TRUE(std::filesystem::exists(recorded.file));
  EXPECT_FALSE(std::filesystem::exists(recorded.file.string() + ".partial"));
  EXPECT_TRUE(testing_support::LeftTemporaries(recorded.folder->path()).empty());
  return recorded;
}

// ---- The lossless formats: every refresh, exactly, at its exact time.

class LosslessRecording : public testing::TestWithParam<const char*> {};

TEST_P(LosslessRecording, FrameAtEachWaitsRefreshIsItsDumpAndTimesDoNotDrift) {
  const Recorded recorded = Record(std::string("show.") + GetParam());
  const std::map<int, int> refreshes = RefreshOfWait(*recorded.folder);
  const std::vector<Frame> frames = DecodedFrames(recorded.file, kWidth, kHeight);
  ASSERT_EQ(static_cast<int>(frames.size()), refreshes.at(kLastWait) + 1) << "one frame per refresh shown";

  int previous = -1;
  for (const auto& [wait, refresh] : refreshes) {
    EXPECT_GT(refresh, previous) << "each wait has a retrace of its own";
    previous = refresh;
    EXPECT_TRUE(frames.at(refresh) == DumpPng(*recorded.folder, wait)) << "wait " << wait << ", refresh " << refresh;
  }
  // The pause between the wave and the fade shows the wave's last picture throughout.
  for (int refresh = refreshes.at(288); refresh < refreshes.at(289); ++refresh) {
    EXPECT_TRUE(frames.at(refresh) == frames.at(refreshes.at(288))) << "refresh " << refresh;
  }
  EXPECT_GT(refreshes.at(289) - refreshes.at(288), 10) << "the pause lasts a few tenths of a second";

  // Timestamps come from the exact rate, rounded once each to the container's unit (1 ms).
  const std::vector<FrameTime> times = FrameTimes(recorded.file);
  ASSERT_EQ(times.size(), frames.size());
  for (std::size_t n = 0; n < times.size(); ++n) {
    EXPECT_NEAR(times[n].start, static_cast<double>(n) * kRefreshSeconds, 0.0005 + 1e-9) << "frame " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, LosslessRecording, testing::Values("mkv", "apng"));

TEST(Recording, MkvIsFfv1InRgbAtTheDisplaysRate) {
  const Recorded recorded = Record("show.mkv");
  EXPECT_EQ(Probe(recorded.file, "codec_name"), "ffv1");
  EXPECT_EQ(Probe(recorded.file, "pix_fmt"), "bgr0");
  EXPECT_EQ(Probe(recorded.file, "width") + "x" + Probe(recorded.file, "height"), "320x200");
}

// ---- H.264 for sharing: the picture stays close to the dumps at each pixel's centre.

double PsnrAtPixelCentres(const Frame& big, int width, int height, const Frame& dump) {
  double squares = 0;
  for (int y = 0; y < kHeight; ++y) {
    const int by = static_cast<int>((y + 0.5) * height / kHeight);
    for (int x = 0; x < kWidth; ++x) {
      const int bx = static_cast<int>((x + 0.5) * width / kWidth);
      for (int c = 0; c < 3; ++c) {
        const double d = big[(static_cast<std::size_t>(by) * width + bx) * 3 + c] - dump[(y * kWidth + x) * 3 + c];
        squares += d * d;
      }
    }
  }
  const double mse = squares / (kWidth * kHeight * 3);
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

TEST(Recording, Mp4IsH264At1440x1080CloseToEachDump) {
  const Recorded recorded = Record("show.mp4");
  EXPECT_EQ(Probe(recorded.file, "codec_name"), "h264");
  EXPECT_EQ(Probe(recorded.file, "width") + "x" + Probe(recorded.file, "height"), "1440x1080");
  EXPECT_EQ(Probe(recorded.file, "r_frame_rate"), "125875/1796");
  const std::map<int, int> refreshes = RefreshOfWait(*recorded.folder);
  std::string select;
  for (const auto& [wait, refresh] : refreshes) {
    if (!select.empty()) select += '+';
    select += "eq(n\\," + std::to_string(refresh) + ")";
  }
  const std::vector<Frame> frames = DecodedFrames(recorded.file, 1440, 1080, select);
  ASSERT_EQ(frames.size(), refreshes.size());
  std::size_t n = 0;
  for (const auto& [wait, refresh] : refreshes) {
    EXPECT_GE(PsnrAtPixelCentres(frames[n++], 1440, 1080, DumpPng(*recorded.folder, wait)), 38.0) << "wait " << wait;
  }
}

// ---- GIF: at most 50 frames a second, each the display's frame at its moment.

TEST(Recording, GifFramesAreTheDisplayAtTheMomentTheyAppear) {
  const Recorded display = Record("display.mkv");
  const Recorded recorded = Record("show.gif");
  const std::vector<Frame> refreshes = DecodedFrames(display.file, kWidth, kHeight);
  const std::vector<Frame> frames = DecodedFrames(recorded.file, kWidth, kHeight);
  const std::vector<FrameTime> times = FrameTimes(recorded.file);
  ASSERT_EQ(times.size(), frames.size());
  ASSERT_GT(frames.size(), 300u);
  for (std::size_t n = 0; n < frames.size(); ++n) {
    EXPECT_GE(times[n].duration, 0.02 - 1e-9) << "frame " << n;
    const auto shown = static_cast<std::size_t>(std::floor(times[n].start / kRefreshSeconds + 1e-9));
    ASSERT_LT(shown, refreshes.size());
    EXPECT_TRUE(frames[n] == refreshes[shown]) << "frame " << n << " at " << times[n].start << " s";
  }
  const double total = times.back().start + times.back().duration;
  EXPECT_NEAR(total, static_cast<double>(refreshes.size()) * kRefreshSeconds, 0.02 + 1e-9);
}

// ---- The options people ask for: another size, another rate.

// The dump's pixel under the centre of the recording's pixel (x, y): nearest pixels.
const std::uint8_t* Nearest(const Frame& dump, int x, int y, int width, int height) {
  const int sx = static_cast<int>((2LL * x + 1) * kWidth / (2LL * width));
  const int sy = static_cast<int>((2LL * y + 1) * kHeight / (2LL * height));
  return &dump[(static_cast<std::size_t>(sy) * kWidth + sx) * 3];
}

// The frame's pixels inside `area`, as a picture of the area's size.
Frame Crop(const Frame& frame, int width, const frontend::Area& area) {
  Frame crop;
  crop.reserve(static_cast<std::size_t>(area.width) * area.height * 3);
  for (int y = area.y; y < area.y + area.height; ++y) {
    const auto row = frame.begin() + (static_cast<std::ptrdiff_t>(y) * width + area.x) * 3;
    crop.insert(crop.end(), row, row + static_cast<std::ptrdiff_t>(area.width) * 3);
  }
  return crop;
}

// The components outside `area` further than `tolerance` from black.
int BarsNotBlack(const Frame& frame, int width, int height, const frontend::Area& area, int tolerance = 0) {
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height) continue;
      for (int c = 0; c < 3; ++c) wrong += frame[(static_cast<std::size_t>(y) * width + x) * 3 + c] > tolerance;
    }
  }
  return wrong;
}

TEST(Recording, RecordFpsShowsTheFrameAtEachSixtiethAndRecordSizeKeepsThePicture43InNearestPixels) {
  constexpr int width = 640;
  constexpr int height = 400;
  // The window's full screen at 640x400 puts the picture at 533x400, in the middle.
  const frontend::Area area = frontend::PictureArea(width, height);
  ASSERT_EQ(area, (frontend::Area{53, 0, 533, 400}));
  const Recorded display = Record("display.mkv");
  const Recorded recorded = Record("show.mkv", "--record-fps 60 --record-size 640x400 --record-look pixels");
  const std::vector<Frame> refreshes = DecodedFrames(display.file, kWidth, kHeight);
  const std::vector<Frame> frames = DecodedFrames(recorded.file, width, height);
  const double seconds = static_cast<double>(refreshes.size()) * kRefreshSeconds;
  EXPECT_EQ(static_cast<double>(frames.size()), std::ceil(seconds * 60));
  for (std::size_t n = 0; n < frames.size(); ++n) {
    const auto shown = static_cast<std::size_t>(std::floor(static_cast<double>(n) / 60 / kRefreshSeconds));
    const Frame picture = Crop(frames[n], width, area);
    const Frame& refresh = refreshes.at(shown);
    int wrong = 0;
    for (int y = 0; y < area.height; ++y) {
      for (int x = 0; x < area.width; ++x) {
        const std::uint8_t* p = &picture[(static_cast<std::size_t>(y) * area.width + x) * 3];
        wrong += !std::equal(p, p + 3, Nearest(refresh, x, y, area.width, area.height));
      }
    }
    EXPECT_EQ(wrong, 0) << "frame " << n;
    EXPECT_EQ(BarsNotBlack(frames[n], width, height, area), 0) << "frame " << n;
  }
}

// ---- Frames of another shape: the picture stays 4:3 between black bars, as in the window's full
// screen.

// The decoder's pick of the refreshes seen at `waits`.
std::string SelectWaits(const std::map<int, int>& refreshes, std::initializer_list<int> waits) {
  std::string select;
  for (const int wait : waits) {
    if (!select.empty()) select += '+';
    select += "eq(n\\," + std::to_string(refreshes.at(wait)) + ")";
  }
  return select;
}

TEST(RecordingFrameShape, AWideOrTallFrameIsThe43RecordingAtItsPictureAreaBetweenBlackBars) {
  struct Shape {
    int width, height;
    frontend::Area area;
  };
  const Shape shapes[] = {{1920, 1080, {240, 0, 1440, 1080}}, {1080, 1080, {0, 135, 1080, 810}}};
  for (const Shape& shape : shapes) {
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    ASSERT_EQ(frontend::PictureArea(shape.width, shape.height), shape.area) << size;
    const Recorded framed = Record("framed.mkv", "--record-size " + size);
    const Recorded picture = Record(
        "picture.mkv", "--record-size " + std::to_string(shape.area.width) + "x" + std::to_string(shape.area.height));
    EXPECT_EQ(Probe(framed.file, "width") + "x" + Probe(framed.file, "height"), size);
    const std::map<int, int> refreshes = RefreshOfWait(*framed.folder);
    ASSERT_EQ(refreshes, RefreshOfWait(*picture.folder));
    const std::string select = SelectWaits(refreshes, {100, 260, 320, 450});
    const std::vector<Frame> frames = DecodedFrames(framed.file, shape.width, shape.height, select);
    const std::vector<Frame> pictures = DecodedFrames(picture.file, shape.area.width, shape.area.height, select);
    ASSERT_EQ(frames.size(), 4u) << size;
    ASSERT_EQ(pictures.size(), 4u) << size;
    for (std::size_t n = 0; n < frames.size(); ++n) {
      EXPECT_TRUE(Crop(frames[n], shape.width, shape.area) == pictures[n]) << size << ", frame " << n;
      EXPECT_EQ(BarsNotBlack(frames[n], shape.width, shape.height, shape.area), 0) << size << ", frame " << n;
    }
  }
}

TEST(RecordingFrameShape, AWideMp4KeepsThePicture43BetweenBarsBlackWithinTheCodecsError) {
  constexpr int width = 1920;
  constexpr int height = 1080;
  const frontend::Area area{240, 0, 1440, 1080};  // even, as its 4:2:0 chroma needs
  const Recorded recorded = Record("show.mp4", "--record-size 1920x1080");
  EXPECT_EQ(Probe(recorded.file, "width") + "x" + Probe(recorded.file, "height"), "1920x1080");
  const std::map<int, int> refreshes = RefreshOfWait(*recorded.folder);
  const std::vector<Frame> frames =
      DecodedFrames(recorded.file, width, height, SelectWaits(refreshes, {100, 260, 320, 450}));
  ASSERT_EQ(frames.size(), 4u);
  std::size_t n = 0;
  for (const int wait : {100, 260, 320, 450}) {
    EXPECT_EQ(BarsNotBlack(frames[n], width, height, area, 4), 0) << "wait " << wait;
    EXPECT_GE(
        PsnrAtPixelCentres(Crop(frames[n], width, area), area.width, area.height, DumpPng(*recorded.folder, wait)),
        38.0)
        << "wait " << wait;
    ++n;
  }
}

// ---- --record-look: each look as the recorder draws it, lossless, against the dumps.

TEST(Recording, RecordLookDrawsEachLookAtAnySize) {
  // A 4:3 frame, so the picture fills it, at no whole multiple of the screen either way.
  constexpr int width = 1000;
  constexpr int height = 750;
  const std::string size = " --record-size " + std::to_string(width) + "x" + std::to_string(height);
  struct LookCase {
    const char* look;
    // The number of components that break the look's promise in a frame against its dump.
    std::function<int(const Frame&, const Frame&)> wrong;
  };
  const LookCase cases[] = {
      {"pixels",
       [](const Frame& frame, const Frame& dump) {
         int wrong = 0;
         for (int y = 0; y < height; ++y) {
           for (int x = 0; x < width; ++x) {
             wrong += !std::equal(&frame[(static_cast<std::size_t>(y) * width + x) * 3],
                                  &frame[(static_cast<std::size_t>(y) * width + x) * 3] + 3,
                                  Nearest(dump, x, y, width, height));
           }
         }
         return wrong;
       }},
      {"sharp",  // each pixel's centre has its exact colour
       [](const Frame& frame, const Frame& dump) {
         int wrong = 0;
         for (int y = 0; y < kHeight; ++y) {
           for (int x = 0; x < kWidth; ++x) {
             const int tx = static_cast<int>((x + 0.5) * width / kWidth);
             const int ty = static_cast<int>((y + 0.5) * height / kHeight);
             wrong += !std::equal(&dump[(static_cast<std::size_t>(y) * kWidth + x) * 3],
                                  &dump[(static_cast<std::size_t>(y) * kWidth + x) * 3] + 3,
                                  &frame[(static_cast<std::size_t>(ty) * width + tx) * 3]);
           }
         }
         return wrong;
       }},
      {"vga",  // the scan lines dim the picture to 0.85 of its light on average; the glow reaches
               // no further than the neighbours, so nothing is brighter than the brightest of those
       [](const Frame& frame, const Frame& dump) {
         double light = 0, dumped = 0;
         int brighter = 0;
         for (int y = 0; y < height; ++y) {
           for (int x = 0; x < width; ++x) {
             const std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * width + x) * 3];
             const int sx = static_cast<int>((2LL * x + 1) * kWidth / (2LL * width));
             const int sy = static_cast<int>((2LL * y + 1) * kHeight / (2LL * height));
             for (int c = 0; c < 3; ++c) {
               light += p[c];
               int brightest = 0;
               for (int ny = std::max(sy - 1, 0); ny <= std::min(sy + 1, kHeight - 1); ++ny) {
                 for (int nx = std::max(sx - 1, 0); nx <= std::min(sx + 1, kWidth - 1); ++nx) {
                   brightest = std::max<int>(brightest, dump[(static_cast<std::size_t>(ny) * kWidth + nx) * 3 + c]);
                 }
               }
               brighter += p[c] > brightest;
             }
           }
         }
         for (const std::uint8_t v : dump) dumped += v;
         const double ratio = light / (static_cast<double>(width) * height) / (dumped / (kWidth * kHeight));
         return brighter + (std::abs(ratio - 0.85) < 0.03 ? 0 : 1);
       }},
  };
  for (const LookCase& c : cases) {
    const Recorded recorded = Record("show.mkv", size + " --record-look " + c.look);
    const std::map<int, int> refreshes = RefreshOfWait(*recorded.folder);
    // Only the frames looked at: every frame at this size would not fit a 32-bit process.
    const std::vector<Frame> frames =
        DecodedFrames(recorded.file, width, height, SelectWaits(refreshes, {260, 320, 450}));
    ASSERT_EQ(frames.size(), 3u);
    std::size_t n = 0;
    for (const int wait : {260, 320, 450}) {
      EXPECT_EQ(c.wrong(frames[n++], DumpPng(*recorded.folder, wait)), 0) << c.look << ", wait " << wait;
    }
  }
}

// ---- What cannot be recorded is said in one line before the show starts.

struct Refusal {
  const char* label;
  const char* arguments;
  const char* says;
};

TEST(Recording, ARecordingThatCannotBeMadeIsRefusedBeforeTheShow) {
  const Refusal refusals[] = {
      {"unknown extension", "--record show.avi", "is none of them"},
      {"missing folder", "--record no/such/folder/show.mkv", "cannot write no/such/folder/show.mkv"},
      {"a folder", "--record .", "."},
      {"gif too fast", "--record show.gif --record-fps 60", "at most 50 frames a second"},
      {"odd mp4", "--record show.mp4 --record-size 641x480", "even width and height"},
      {"bad size", "--record show.mkv --record-size 640", "WxH"},
      {"size alone", "--record-size 640x400", "go with --record"},
      {"look alone", "--record-look vga", "go with --record"},
      {"unknown look", "--record show.mkv --record-look crt", "sharp, vga or pixels"},
  };
  for (const Refusal& refusal : refusals) {
    ScratchFolder folder("refuse");
    InstallPicture(folder.path());
    const auto run = RunCapture(folder.path(), std::string("--until 5 ") + refusal.arguments);
    EXPECT_EQ(run.status, 2) << refusal.label;
    EXPECT_NE(run.stderrText.find(refusal.says), std::string::npos) << refusal.label << ": " << run.stderrText;
    EXPECT_EQ(run.stderrText.find("usage") == std::string::npos
                  ? std::count(run.stderrText.begin(), run.stderrText.end(), '\n')
                  : 1,
              1)
        << refusal.label << ": " << run.stderrText;
    EXPECT_FALSE(std::filesystem::exists(folder / "screen.bin")) << refusal.label << ": the show never started";
  }
}

// ---- The same show and keys give the same recording, byte for byte, in every format.

TEST(Recording, TwoRunsOfOneShowWriteTheSameBytesInEveryFormat) {
  for (const std::string format : {"mkv", "mp4", "gif", "apng"}) {
    std::string bytes[2];
    for (std::string& recorded : bytes) {
      ScratchFolder folder("record-twice-" + format);
      InstallPicture(folder.path());
      const auto run = RunCapture(folder.path(), "--time 10:00:00.00 --esc 446 --record show." + format);
      ASSERT_EQ(run.status, 0) << format << ": " << run.stderrText;
      recorded = ReadFile(folder / ("show." + format));
    }
    ASSERT_FALSE(bytes[0].empty()) << format;
    EXPECT_EQ(bytes[0].size(), bytes[1].size()) << format;
    EXPECT_TRUE(bytes[0] == bytes[1]) << format << ": the two runs' files differ";
  }
}

// ---- A recording that fails part way leaves nothing that looks complete.

TEST(Recording, AFailedWriteEndsTheRunAndLeavesNoFileAtItsName) {
  for (const std::string name : {"show.mkv", "show.gif"}) {
    ScratchFolder folder("record-full");
    InstallPicture(folder.path());
    // A file size limit makes writes fail with an error (the signal that would kill the process
    // is ignored), as a full disk would; it holds for root too.
    const std::string command = "cd '" + folder.path().string() +
                                "' && (trap '' XFSZ; ulimit -f 512; '" INTRO_CAPTURE
                                "' --time 10:00:00.00 --until 2000 --record " +
                                name + ") 2>captured-stderr; echo $?";
    const int status = std::stoi(CommandOutput(command));
    const std::string said = ReadFile(folder / "captured-stderr");
    EXPECT_EQ(status, 74) << name << ": a file the tool could not write";
    EXPECT_NE(said.find("cannot write " + name + ": File too large"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(folder / name));
    EXPECT_TRUE(testing_support::LeftTemporaries(folder.path()).empty()) << name;
    EXPECT_TRUE(std::filesystem::exists(folder / "screen.bin")) << name << ": the end files are still written";
  }
}

// ---- A recording to ESC ends with the closing screen, as the monitor showed it.

constexpr int kClosingFrames = 210;  // three seconds of refreshes
const std::string kToEsc = "--time 10:00:00.00 --esc 446";

void InstallFont(const std::filesystem::path& folder) {
  std::filesystem::copy_file(INTRO_VGA_FONT, folder / "vga_font.bin",
                             std::filesystem::copy_options::overwrite_existing);
}

struct EscRecording {
  std::unique_ptr<ScratchFolder> folder;
  std::filesystem::path file;
  std::string said;  // standard error
};

EscRecording RecordToEsc(const std::string& name, const std::string& extra, bool font) {
  EscRecording recorded{std::make_unique<ScratchFolder>("record-esc"), {}, {}};
  InstallPicture(recorded.folder->path());
  if (font) InstallFont(recorded.folder->path());
  const auto run = RunCapture(recorded.folder->path(), kToEsc + " --record " + name + " " + extra);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  recorded.file = *recorded.folder / name;
  recorded.said = run.stderrText;
  EXPECT_TRUE(std::filesystem::exists(recorded.file));
  return recorded;
}

int FrameCount(const std::filesystem::path& file) { return std::stoi(Probe(file, "nb_read_packets -count_packets")); }

// The frames of `file` from frame `first` on, one at a time (a large recording does not fit in
// memory whole).
void ForEachFrameFrom(const std::filesystem::path& file, int width, int height, int first,
                      const std::function<void(int, const Frame&)>& see) {
  const std::string command = "ffmpeg -v error -i '" + file.string() + "' -vf \"select='gte(n\\," +
                              std::to_string(first) + ")'\" -fps_mode passthrough -f rawvideo -pix_fmt rgb24 -";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  Frame frame(static_cast<std::size_t>(width) * height * 3);
  for (int n = first; std::fread(frame.data(), 1, frame.size(), pipe.get()) == frame.size(); ++n) see(n, frame);
}

// The closing screen as the recording should show it, worked out here from the run's screen.bin,
// the font, the text colours and the scaler: RGB at width x height.
Frame ClosingScreen(const ScratchFolder& folder, frontend::TextCursor cursor, frontend::Look look, int width,
                    int height) {
  const std::string cells = ReadFile(folder / "screen.bin");
  EXPECT_EQ(cells.size(), 2u * pc::kTextColumns * pc::kTextRows);
  pc::TextScreen screen{};
  for (std::size_t i = 0; i < screen.size() && 2 * i + 1 < cells.size(); ++i) {
    screen[i] = {static_cast<std::uint8_t>(cells[2 * i]), static_cast<std::uint8_t>(cells[2 * i + 1])};
  }
  const std::string font = ReadFile(INTRO_VGA_FONT);
  EXPECT_EQ(font.size(), static_cast<std::size_t>(frontend::kFontBytes));
  std::vector<std::uint8_t> dots(frontend::kTextPixels);
  frontend::DrawTextScreen(screen, cursor,
                           frontend::VgaFont(reinterpret_cast<const std::uint8_t*>(font.data()), frontend::kFontBytes),
                           std::span<std::uint8_t, frontend::kTextPixels>(dots));
  std::vector<std::uint8_t> source(dots.size() * 4);
  for (std::size_t i = 0; i < dots.size(); ++i) {
    const frontend::Rgb& c = frontend::kTextColours[dots[i]];
    source[i * 4] = c.r;
    source[i * 4 + 1] = c.g;
    source[i * 4 + 2] = c.b;
  }
  std::vector<std::uint8_t> target(static_cast<std::size_t>(width) * height * 4);
  const frontend::Scaler scaler(look, {frontend::kTextPixelWidth, frontend::kTextPixelHeight}, {width, height});
  scaler.ScalePlane(
      {source.data(), frontend::kTextPixelWidth, frontend::kTextPixelHeight, frontend::kTextPixelWidth * 4},
      {target.data(), width, height, width * 4}, 4);
  Frame rgb(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < rgb.size() / 3; ++i) std::copy_n(&target[i * 4], 3, &rgb[i * 3]);
  return rgb;
}

// The cell the cursor lit: the one under the middle of the pixels where the two frames differ.
std::optional<frontend::TextCursor> CursorBetween(const Frame& on, const Frame& off, int width, int height) {
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
      if (std::equal(&on[at], &on[at] + 3, &off[at])) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  // The underline is narrower than a cell and lower than its middle.
  EXPECT_LT(right - left, 2 * width / pc::kTextColumns);
  EXPECT_LT(bottom - top, height / pc::kTextRows);
  return frontend::TextCursor{(left + right) / 2 * pc::kTextColumns / width,
                              (top + bottom) / 2 * pc::kTextRows / height, true};
}

TEST(RecordingClosingScreen, ARecordingToEscEndsWithThreeSecondsOfItInTheLookWithTheCursorBlinking) {
  constexpr int width = 960;
  constexpr int height = 720;
  const EscRecording graphics = RecordToEsc("graphics.mkv", "", true);
  const int graphicsFrames = FrameCount(graphics.file);
  ASSERT_GT(graphicsFrames, 300);
  for (const frontend::Look look : frontend::kLooks) {
    const std::string name(frontend::LookName(look));
    const EscRecording recorded = RecordToEsc(
        "end.mkv", "--record-size " + std::to_string(width) + "x" + std::to_string(height) + " --record-look " + name,
        true);
    EXPECT_EQ(recorded.said, "") << name;
    const int frames = FrameCount(recorded.file);
    ASSERT_EQ(frames, graphicsFrames + kClosingFrames) << name;
    // The closing screen's frames follow at the display's rate.
    const std::vector<FrameTime> times = FrameTimes(recorded.file);
    ASSERT_EQ(static_cast<int>(times.size()), frames);
    EXPECT_NEAR(times.back().start, (frames - 1) * kRefreshSeconds, 0.0005 + 1e-9) << name;

    const int first = frames - kClosingFrames;
    Frame lastGraphics, on, off;
    ForEachFrameFrom(recorded.file, width, height, first - 1, [&](int n, const Frame& frame) {
      if (n == first - 1) lastGraphics = frame;
      if (n == first) on = frame;
      if (n == first + frontend::kCursorBlinkRefreshes) off = frame;
    });
    ASSERT_FALSE(on.empty() || off.empty()) << name;
    const std::optional<frontend::TextCursor> cursor = CursorBetween(on, off, width, height);
    ASSERT_TRUE(cursor) << name << ": the cursor blinks";
    const Frame shown = ClosingScreen(*recorded.folder, *cursor, look, width, height);
    const Frame hidden = ClosingScreen(*recorded.folder, {cursor->column, cursor->row, false}, look, width, height);
    EXPECT_FALSE(lastGraphics == hidden) << name << ": the graphics end before the closing screen";
    int wrong = 0;
    ForEachFrameFrom(recorded.file, width, height, first, [&](int n, const Frame& frame) {
      // On for 8 refreshes, off for 8, from the closing screen's first.
      const bool cursorOn = (n - first) / frontend::kCursorBlinkRefreshes % 2 == 0;
      wrong += !(frame == (cursorOn ? shown : hidden));
    });
    EXPECT_EQ(wrong, 0) << name << ": frames unlike the closing screen";
  }
}

TEST(RecordingClosingScreen, ARecordingAtTheScreensOwnSizeEndsWithTheGraphics) {
  const EscRecording recorded = RecordToEsc("end.mkv", "", true);
  const EscRecording stretched = RecordToEsc("end.mkv", "--record-size 960x720 --record-look pixels", true);
  const int frames = FrameCount(recorded.file);
  ASSERT_EQ(frames, FrameCount(stretched.file) - kClosingFrames);
  // Its last frame is the last graphics frame of the stretched one, pixel for pixel.
  Frame last, stretchedLast;
  ForEachFrameFrom(recorded.file, kWidth, kHeight, frames - 1, [&](int, const Frame& frame) { last = frame; });
  ForEachFrameFrom(stretched.file, 960, 720, frames - 1, [&](int n, const Frame& frame) {
    if (n == frames - 1) stretchedLast = frame;
  });
  ASSERT_FALSE(last.empty() || stretchedLast.empty());
  int wrong = 0;
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 960; ++x) {
      wrong +=
          !std::equal(&stretchedLast[(static_cast<std::size_t>(y) * 960 + x) * 3],
                      &stretchedLast[(static_cast<std::size_t>(y) * 960 + x) * 3] + 3, Nearest(last, x, y, 960, 720));
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(RecordingClosingScreen, WithoutTheFontTheRecordingEndsWithTheGraphicsAndOneLineSaysWhy) {
  const EscRecording graphics = RecordToEsc("graphics.mkv", "", true);
  const EscRecording missing = RecordToEsc("end.mkv", "--record-size 640x480", false);
  EXPECT_EQ(FrameCount(missing.file), FrameCount(graphics.file));
  EXPECT_EQ(
      missing.said.rfind("boh-intro-capture: the recording ends without the closing screen: vga_font.bin is in none "
                         "of the folders looked in: ",
                         0),
      0u)
      << missing.said;
  EXPECT_EQ(std::count(missing.said.begin(), missing.said.end(), '\n'), 1) << missing.said;

  // A file of that name that is no font is said as well.
  ScratchFolder folder("record-esc-bad-font");
  InstallPicture(folder.path());
  std::ofstream(folder / "vga_font.bin", std::ios::binary) << std::string(100, 'x');
  const auto run = RunCapture(folder.path(), kToEsc + " --record end.gif --record-size 640x480");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.stderrText.find("the recording ends without the closing screen: "), std::string::npos)
      << run.stderrText;
  EXPECT_NE(run.stderrText.find("vga_font.bin holds 100 bytes, not a VGA font's 4096 (in "), std::string::npos)
      << run.stderrText;
}

// A font of that name that is no regular file is refused at once, as the picture would be: the
// run neither hangs on a FIFO nor reads a device for ever, and the recording ends with the graphics.
TEST(RecordingClosingScreen, AFontThatIsNoRegularFileIsRefusedAndTheRecordingKept) {
  const EscRecording graphics = RecordToEsc("graphics.mkv", "", true);
  const struct {
    const char* what;
    const char* make;  // run in the folder
  } cases[] = {{"a FIFO", "mkfifo vga_font.bin"},
               {"a folder", "mkdir vga_font.bin"},
               {"a link to /dev/zero", "ln -s /dev/zero vga_font.bin"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder("record-esc-odd-font");
    InstallPicture(folder.path());
    ASSERT_EQ(std::system(("cd '" + folder.path().string() + "' && " + c.make).c_str()), 0);
    const auto run = RunCapture(folder.path(), kToEsc + " --record end.mkv --record-size 640x480");
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("the recording ends without the closing screen: cannot open vga_font.bin (not a "
                                  "readable regular file) (in "),
              std::string::npos)
        << run.stderrText;
    EXPECT_EQ(FrameCount(folder / "end.mkv"), FrameCount(graphics.file));
  }
}

}  // namespace
