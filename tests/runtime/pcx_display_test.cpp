#include "runtime/pcx_display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "runtime/io_check.h"
#include "runtime/random.h"
#include "pcx.h"
#include "support/machine_fixture.h"
#include "support/runtime_error.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Has to differ from the pixel values the span checks expect, or a stray write could pass for an
// untouched byte.
constexpr std::uint8_t kUntouched = 0xEE;

// A PCX file: 128-byte header with the picture window at bytes 4-11 (little-endian words), then
// the encoded rows.
Bytes MakePcx(std::uint16_t xMin, std::uint16_t yMin, std::uint16_t xMax, std::uint16_t yMax, const Bytes& data) {
  Bytes file(128 + data.size(), 0);
  std::copy(data.begin(), data.end(), file.begin() + 128);
  file[0] = 0x0A;
  file[1] = 5;
  file[2] = 1;
  file[3] = 8;
  const std::uint16_t words[] = {xMin, yMin, xMax, yMax};
  // Low byte first: an xMax of 319 (013Fh) puts 3Fh in byte 8 and 01h in byte 9.
  for (int i = 0; i < 4; ++i) {
    file[4 + 2 * i] = static_cast<std::uint8_t>(words[i] & 0xFF);
    file[5 + 2 * i] = static_cast<std::uint8_t>(words[i] >> 8);
  }
  return file;
}

// `count` pixels of `value` as runs of at most 63.
Bytes Runs(int count, std::uint8_t value) {
  Bytes out;
  // The count may end below zero, which also ends the loop. 320 gives five runs of 63 (FFh) and
  // one of 5 (C5h); 315 gives exactly five runs, and 0 gives no bytes.
  for (; count > 0; count -= 63) {
    out.push_back(static_cast<std::uint8_t>(0xC0 | std::min(count, 63)));
    out.push_back(value);
  }
  return out;
}

Bytes Cat(std::initializer_list<Bytes> pieces) {
  Bytes out;
  for (const Bytes& p : pieces) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Expected screen contents: `count` bytes of `value` from `offset` on.
struct Span {
  int offset;
  int count;
  std::uint8_t value;
};

class PcxDisplayTest : public testing_support::MachineTest {
 protected:
  std::string WriteFile(const std::string& name, const Bytes& bytes) { return dir_.Write(name, bytes); }

  void Decode(const Bytes& file) {
    // The decoder is handed a bare pointer, so the buffer has its full size whatever the file's
    // length: a short file is followed by zeros, a longer one is cut off.
    Bytes buffer(intro::kPcxBufferSize, 0);
    std::copy_n(file.begin(), std::min<std::size_t>(file.size(), buffer.size()), buffer.begin());
    intro::DecodePcx(0, 0, intro::PcxBuffer{buffer.data()});
  }

  // The whole window: the spans as given, every other byte as it was before.
  void ExpectWindow(const std::vector<Span>& spans, std::uint8_t elsewhere, const std::string& label) {
    std::vector<std::uint8_t> expected(pc::kWindowBytes, elsewhere);
    // Spans are painted in order, a later one over an earlier one, and must end within the window,
    // since fill_n checks no bounds.
    for (const Span& s : spans) std::fill_n(expected.begin() + s.offset, s.count, s.value);
    const auto& window = machine().vga().Window();
    for (int i = 0; i < pc::kWindowBytes; ++i) {
      ASSERT_EQ(window[i], expected[i]) << label << ": offset " << i << " (x " << i % 320 << ", y " << i / 320 << ")";
    }
  }

  void ExpectShowEndsWith(const std::string& name, int code, intro::CodeAddress where) {
    testing_support::ExpectRuntimeError(machine(), code, where, [&] { intro::ShowPcx(name); });
  }

  testing_support::ScratchFolder dir_{"pcx_display_test"};
};

TEST_F(PcxDisplayTest, DecodesRunsAndLiteralsIntoTheScreenWindow) {
  struct Case {
    const char* what;
    Bytes file;
    std::vector<Span> expected;
  };
  // C6h is C0h + 6, so in a row of 4 pixels it writes offsets 0 to 5, and the next row still
  // begins at 320. At width 320, 315 pixels and a run of 6 reach offset 320, the first pixel of
  // row 1; a second row overwrites that one, leaving 5 of the 6. In the odd-width case the skipped
  // C9h would otherwise start a run of nine.
  const Case cases[] = {
      {"4x2 literal pixels",
       MakePcx(0, 0, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8}),
       {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 1, 4}, {320, 1, 5}, {321, 1, 6}, {322, 1, 7}, {323, 1, 8}}},
      {"C0h: an empty run consumes its value byte", MakePcx(0, 0, 1, 0, {0xC0, 0x55, 9, 10}), {{0, 1, 9}, {1, 1, 10}}},
      {"C5h 07h: five pixels of 7", MakePcx(0, 0, 4, 0, {0xC5, 0x07}), {{0, 5, 7}}},
      {"BFh is a literal pixel", MakePcx(0, 0, 1, 0, {0xBF, 0x00}), {{0, 1, 0xBF}, {1, 1, 0}}},
      {"run of value C0h and up", MakePcx(0, 0, 1, 0, {0xC2, 0xFF}), {{0, 2, 0xFF}}},
      {"a run past the row end is written whole",
       MakePcx(0, 0, 3, 1, {0xC6, 3, 1, 2, 3, 4}),
       {{0, 6, 3}, {320, 1, 1}, {321, 1, 2}, {322, 1, 3}, {323, 1, 4}}},
      {"a spill into the next screen row stays when it is the last row",
       MakePcx(0, 0, 319, 0, Cat({Runs(315, 1), {0xC6, 2}})),
       {{0, 315, 1}, {315, 6, 2}}},
      {"the next row starts at its own row start and overwrites the spill",
       MakePcx(0, 0, 319, 1, Cat({Runs(315, 1), {0xC6, 2}, Runs(320, 4)})),
       {{0, 315, 1}, {315, 5, 2}, {320, 320, 4}}},
      {"odd width: two bytes after each row are skipped",
       MakePcx(0, 0, 2, 1, {1, 2, 3, 0x77, 0xC9, 4, 5, 6, 0x77, 0xC9}),
       {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {320, 1, 4}, {321, 1, 5}, {322, 1, 6}}},
      {"Xmin 10, Ymin 50: drawn from the top left corner",
       MakePcx(10, 50, 329, 50, Cat({Runs(319, 1), {9}})),
       {{0, 319, 1}, {319, 1, 9}}},
      {"Ymax below Ymin draws nothing", MakePcx(0, 5, 3, 4, {1, 2, 3, 4}), {}},
  };
  for (const Case& c : cases) {
    machine().vga().Fill(0, pc::kWindowBytes, kUntouched);
    Decode(c.file);
    ExpectWindow(c.expected, kUntouched, c.what);
  }
  // The picture tool decodes with the same code onto a plain picture, which starts black: it
  // sees exactly what the show leaves on the visible screen.
  for (const Case& c : cases) {
    // The plain picture is 0 where nothing is drawn, so the window has to start the same way for
    // the two to match.
    machine().vga().Fill(0, pc::kWindowBytes, 0);
    Decode(c.file);
    const auto plain = picture::DecodeRows(c.file).image.pixels;
    const auto& window = machine().vga().Window();
    // Compares as many bytes as the plain picture has; window bytes beyond that are not looked at.
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), window.begin())) << c.what;
  }
}

TEST_F(PcxDisplayTest, BytesPastTheBufferReadAsZero) {
  // Empty runs up to the last four bytes of the buffer: three literals, then a run whose value
  // byte lies past the buffer's end; the rest of both rows comes from beyond it.
  Bytes file = MakePcx(0, 0, 319, 1, {});
  while (file.size() < intro::kPcxBufferSize - 4) file.insert(file.end(), {0xC0, 0x00});
  // C5h is the last byte of the buffer: its run of five takes the zero after it and fills offsets
  // 3 to 7, and further zeros are literal pixels up to offset 639.
  file.insert(file.end(), {0x21, 0x22, 0x23, 0xC5});
  // The filler grows two bytes at a time, so this holds only while the buffer size is even.
  ASSERT_EQ(file.size(), intro::kPcxBufferSize);
  machine().vga().Fill(0, pc::kWindowBytes, kUntouched);
  Decode(file);
  ExpectWindow({{0, 1, 0x21}, {1, 1, 0x22}, {2, 1, 0x23}, {3, 640 - 3, 0}}, kUntouched, "exhausted buffer");
}

// Headers of any size, over random data as long as the show reads: rows wrap inside the 64 KB
// screen window, and the card's memory ends as the header says.
TEST_F(PcxDisplayTest, GarbageHeadersNeverLeaveTheWindow) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> byte(0, 255);
  enum class Expect { kNothingDrawn, kAllZero, kAsThePictureToolSees };
  struct Window {
    const char* what;
    std::uint16_t xMin, yMin, xMax, yMax;
    Expect expect;
  };
  std::vector<Window> windows = {
      // The data runs out within the first rows; each later row of 65535 pixels of 0 covers all
      // of the window but the byte before its start, which the row before covered.
      {"width 65535, height 32767", 0, 0, 65534, 32766, Expect::kAllZero},
      {"width 0", 65535, 0, 65534, 0, Expect::kNothingDrawn},
      {"width 0 with many rows", 1, 0, 0, 32766, Expect::kNothingDrawn},
      {"width 0 (65536), height 0 (65536)", 0, 0, 65535, 65535, Expect::kNothingDrawn},
      {"height far below zero", 0, 32767, 318, 0, Expect::kNothingDrawn},
  };
  for (int i = 0; i < 3; ++i) {
    windows.push_back({"a random width and up to 400 rows",
                       static_cast<std::uint16_t>(byte(random) | byte(random) << 8), 0,
                       static_cast<std::uint16_t>(byte(random) | byte(random) << 8),
                       static_cast<std::uint16_t>(byte(random) % 400), Expect::kAsThePictureToolSees});
  }
  for (const Window& w : windows) {
    Bytes data(intro::kPcxReadLimit - 128);
    for (auto& b : data) b = static_cast<std::uint8_t>(byte(random));
    const Bytes file = MakePcx(w.xMin, w.yMin, w.xMax, w.yMax, data);
    const std::string label = std::string(w.what) + ", window " + std::to_string(w.xMin) + "," +
                              std::to_string(w.yMin) + "-" + std::to_string(w.xMax) + "," + std::to_string(w.yMax);
    // The picture tool's plain picture starts black; the others start with a mark.
    machine().vga().Fill(0, pc::kWindowBytes, w.expect == Expect::kAsThePictureToolSees ? 0 : kUntouched);
    Decode(file);
    switch (w.expect) {
      case Expect::kNothingDrawn:
        ExpectWindow({}, kUntouched, label);
        break;
      case Expect::kAllZero:
        ExpectWindow({{0, pc::kWindowBytes, 0}}, kUntouched, label);
        break;
      case Expect::kAsThePictureToolSees: {
        // The tool decodes onto a 320x200 array of its own, a pixel at a time: the card's
        // screen memory, filled a run at a time, shows the same.
        const auto plain = picture::DecodeRows(file).image.pixels;
        const auto& window = machine().vga().Window();
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), window.begin())) << label;
        break;
      }
    }
  }
}

TEST_F(PcxDisplayTest, ShowPcxReadsDecodesAndClosesTheFile) {
  const std::string path = WriteFile("pic.pcx", MakePcx(0, 0, 3, 1, {0xC4, 6, 1, 2, 3, 4}));
  const std::uint32_t heapBefore = machine().heap().FreeBytes();
  machine().vga().Fill(0, pc::kWindowBytes, kUntouched);
  intro::ShowPcx(path);
  ExpectWindow({{0, 4, 6}, {320, 1, 1}, {321, 1, 2}, {322, 1, 3}, {323, 1, 4}}, kUntouched, "shown");
  EXPECT_EQ(machine().files().OpenFiles(), 0);
  EXPECT_EQ(machine().heap().FreeBytes(), heapBefore);
  EXPECT_EQ(intro::State().ioResult, 0);
  EXPECT_EQ(machine().StandardOutputText(), "");
}

TEST_F(PcxDisplayTest, ShowPcxOfAnEmptyPictureStillOpensReadsAndCloses) {
  const std::string path = WriteFile("empty.pcx", MakePcx(0, 10, 319, 0, {1, 2, 3}));
  machine().vga().Fill(0, pc::kWindowBytes, kUntouched);
  intro::ShowPcx(path);
  ExpectWindow({}, kUntouched, "nothing drawn");
  EXPECT_EQ(machine().files().OpenFiles(), 0);
  EXPECT_EQ(intro::State().ioResult, 0);
  EXPECT_EQ(machine().StandardOutputText(), "");
}

TEST_F(PcxDisplayTest, ShowPcxReadsAFileOnlyUpToByte64999) {
  // Width 320, 203 rows = 64,960 literal pixels; the file holds 64,872 of them before byte 65,000.
  Bytes data(70'000 - 128, 0x55);
  // Index 0 is file byte 128, so the ones run up to file byte 64,999, and 55h marks what must not
  // reach the screen.
  for (int i = 0; i < 65'000 - 128; ++i) data[i] = 1;
  data[64'999 - 128] = 9;  // the last byte read
  const std::string path = WriteFile("big.pcx", MakePcx(0, 0, 319, 202, data));
  machine().vga().Fill(0, pc::kWindowBytes, kUntouched);
  intro::ShowPcx(path);
  // One data byte is one pixel here, so file byte 64,999 lands at offset 64,871 (x 231, y 202).
  // The last 88 pixels come out as 0, not 55h.
  ExpectWindow({{0, 64'871, 1}, {64'871, 1, 9}, {64'872, 64'960 - 64'872, 0}}, kUntouched, "read limit");
  EXPECT_EQ(machine().StandardOutputText(), "");
  EXPECT_EQ(machine().files().OpenFiles(), 0);
}

TEST_F(PcxDisplayTest, MissingPictureStopsWithRuntimeError2) {
  ExpectShowEndsWith((dir_ / "boh_j.dat").string(), 2, intro::kReadPcxFileOpen);
}

TEST_F(PcxDisplayTest, HeapTooSmallForTheBufferStopsWithRuntimeError203) {
  Rebind(pc::MachineConfig{.heapBytes = 1000});
  const std::string path = WriteFile("pic.pcx", MakePcx(0, 0, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8}));
  ExpectShowEndsWith(path, 203, intro::kShowPcxGetMem);
  EXPECT_EQ(machine().files().OpenFiles(), 0);
}

TEST_F(PcxDisplayTest, ShowPcxSeedsTheRandomGeneratorFromTheTimeOfDayOfTheCall) {
  Rebind(pc::MachineConfig{.startTime = {13, 45, 27, 89}});
  const std::string path = WriteFile("pic.pcx", MakePcx(0, 0, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8}));
  intro::State().randSeed = 0;
  intro::ShowPcx(path);
  EXPECT_EQ(intro::State().randSeed, (27u * 256 + 89) << 16 | (13u * 256 + 45));

  // Subtracting Now() takes out the time the first call used, so the clock stands at exactly 95 s.
  machine().Spend(95'000'000'000 - machine().clock().Now());  // 1 min 35 s after the start
  intro::ShowPcx(path);
  // 13:45:27.89 plus 95 s is 13:47:02.89; seconds and hundredths go into the high word, hour and
  // minute into the low one.
  EXPECT_EQ(intro::State().randSeed, (2u * 256 + 89) << 16 | (13u * 256 + 47));
}

}  // namespace
