// The table of bad pictures in docs/picture.md, row by row: what the capture tool does with each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "capture/run_capture.h"
#include "pc/clock.h"

namespace {

namespace fs = std::filesystem;
using testing_support::InstallPicture;
using testing_support::ReadFile;
using testing_support::RunCapture;
using testing_support::ScratchFolder;

constexpr std::uintmax_t kPaletteBytes = 768;

// The real picture in `folder`, then changed by `change`.
void Picture(const fs::path& folder, const std::function<void(const fs::path&)>& change) {
  InstallPicture(folder);
  // The change runs after the install, so it finds a complete picture to damage.
  change(folder / "boh_j.dat");
}

void Truncate(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }

void SetWord(const fs::path& file, std::streamoff offset, std::uint16_t value) {
  // Opening for both input and output keeps the file's contents; output alone would empty it.
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(offset);
  // Low byte first, the order PcxBuffer::WordAt reads: 65534 is stored as FE FF.
  f.put(static_cast<char>(value & 0xFF)).put(static_cast<char>(value >> 8));
}

// The file grows to `size` bytes with a hole, and the palette moves to its end.
void GrowKeepingThePalette(const fs::path& file, std::uintmax_t size) {
  // Read before the file grows, while its last 768 bytes are still the palette and not part of the
  // hole.
  const std::string bytes = ReadFile(file);
  // Stops 768 bytes short so that the append lands on the exact size: for 70,000 the file first
  // becomes 69,232 bytes.
  fs::resize_file(file, size - kPaletteBytes);
  // Append mode keeps what is there, and the temporary stream closes at the end of the statement,
  // so the file is complete on return.
  std::ofstream(file, std::ios::binary | std::ios::app) << bytes.substr(bytes.size() - kPaletteBytes);
}

TEST(BadPictures, EachKindEndsAsTheReadmeSays) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;  // makes boh_j.dat in the folder
    int status;
    const char* at;  // where the show stops, as its report line prints it
  };
  // The address tells which call stopped the show: 0211:00A4 is the open in ReadPcxFile, 0262:0056
  // the size and 0262:008C the read in LoadPcxPalette. Empty and 767-byte files get past
  // ReadPcxFile, which accepts a short read, and fail only at the palette. Status 156 is DOS error
  // 25 after RuntimeErrorFor: 25 - 19 + 150.
  const Case cases[] = {
      {"missing", [](const fs::path&) {}, 2, "0211:00A4"},
      {"a directory", [](const fs::path& d) { fs::create_directory(d / "boh_j.dat"); }, 5, "0211:00A4"},
      {"a FIFO", [](const fs::path& d) { ::mkfifo((d / "boh_j.dat").c_str(), 0600); }, 5, "0211:00A4"},
      {"a device", [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "boh_j.dat"); }, 5, "0211:00A4"},
      {"a link to itself", [](const fs::path& d) { fs::create_symlink(d / "boh_j.dat", d / "boh_j.dat"); }, 3,
       "0211:00A4"},
      {"empty", [](const fs::path& d) { Picture(d, [](const fs::path& f) { Truncate(f, 0); }); }, 100, "0262:008C"},
      {"767 bytes", [](const fs::path& d) { Picture(d, [](const fs::path& f) { Truncate(f, 767); }); }, 100,
       "0262:008C"},
      {"768 bytes", [](const fs::path& d) { Picture(d, [](const fs::path& f) { Truncate(f, 768); }); }, 0, nullptr},
      {"truncated data", [](const fs::path& d) { Picture(d, [](const fs::path& f) { Truncate(f, 5000); }); }, 0,
       nullptr},
      {"width 65,535, height 32,767",
       [](const fs::path& d) {
         Picture(d, [](const fs::path& f) {
           // Offsets 8 and 10 hold xMax and yMax. With a window starting at 0, 65534 gives a width
           // of 65535, the largest 16 bits hold.
           SetWord(f, 8, 65534);
           // The height comes to 32767, the largest a signed 16-bit row count holds; one more
           // would turn it negative and no row would be decoded.
           SetWord(f, 10, 32766);
         });
       },
       0, nullptr},
      {"width 321", [](const fs::path& d) { Picture(d, [](const fs::path& f) { SetWord(f, 8, 320); }); }, 0, nullptr},
      {"Ymax below Ymin", [](const fs::path& d) { Picture(d, [](const fs::path& f) { SetWord(f, 6, 32767); }); }, 0,
       nullptr},
      {"70,000 bytes",
       [](const fs::path& d) { Picture(d, [](const fs::path& f) { GrowKeepingThePalette(f, 70'000); }); }, 0, nullptr},
      {"2 GiB - 1",
       [](const fs::path& d) { Picture(d, [](const fs::path& f) { GrowKeepingThePalette(f, 0x7FFFFFFF); }); }, 0,
       nullptr},
      {"2 GiB", [](const fs::path& d) { Picture(d, [](const fs::path& f) { GrowKeepingThePalette(f, 0x80000000); }); },
       156, "0262:0056"},
      {"4 GiB + 1000",
       [](const fs::path& d) { Picture(d, [](const fs::path& f) { GrowKeepingThePalette(f, 0x100000000 + 1000); }); },
       156, "0262:0056"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so one row's file cannot affect the next.
    ScratchFolder folder("bad-picture");
    c.make(folder.path());
    const auto run = RunCapture(folder.path(), "--time 12:00:00.00 --esc 460");
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.stderrText;
    if (c.status == 0) {
      // A show that runs to its end must print no report; `at` is null in these rows, so it must
      // not reach the format below.
      EXPECT_EQ(run.stdoutText, "") << c.what;
    } else {
      char line[48];
      // Three digits, as ErrorStop prints them: status 2 reads 002. The text takes 33 characters
      // and its terminator, which fits the 48.
      std::snprintf(line, sizeof line, "Runtime error %03d at %s.\r\n", c.status, c.at);
      EXPECT_EQ(run.stdoutText, line) << c.what;
    }
  }
}

// Each of the decode's two billion pixel writes costs the card's time: the show's first retrace
// wait returns only after about nine emulated minutes (a real PC, the window and the libretro
// core show black for that long), where the real picture's returns at its fourth refresh.
TEST(BadPictures, HugeHeaderSizesKeepTheScreenBlackForAboutNineEmulatedMinutes) {
  ScratchFolder folder("huge-header");
  Picture(folder.path(), [](const fs::path& f) {
    SetWord(f, 8, 65534);
    SetWord(f, 10, 32766);
  });
  const auto run = RunCapture(folder.path(), "--time 12:00:00.00 --dump 1 --until 1");
  ASSERT_EQ(run.status, 124) << run.stderrText;
  const int refresh = nlohmann::json::parse(ReadFile(folder / "wait-000001.json"))["refresh"].get<int>();
  const double minutes = static_cast<double>(refresh * pc::kDotsPerLine * pc::kLinesPerRefresh) / pc::kDotClockHz / 60;
  EXPECT_GT(minutes, 8.5) << "refresh " << refresh;
  EXPECT_LT(minutes, 9.5) << "refresh " << refresh;
}

}  // namespace
