/*
 * Tests the loading of a VGA palette from the last 768 bytes of a file. Files are made in a
 * scratch folder and loaded on an emulated PC, after which the DAC levels and the trace of BIOS
 * calls and port traffic are checked. Loads that must fail go through ExpectLoadEndsWith, which
 * compares the DAC with the snapshot in before_, so a test that calls Rebind before such a load
 * has to take the snapshot again.
 */
#include "runtime/pcx_palette.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "runtime/io_check.h"
#include "support/machine_fixture.h"
#include "support/runtime_error.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Levels = std::array<std::uint8_t, 768>;

// 768 palette bytes, each entry different: first triple 0, 3, 4 and last triple 252, 255, 8.
Bytes PaletteBytes() {
  Bytes p(768);
  // The sum wraps at 256: i = 700 gives 2800 + 10 = 2810, stored as 250, which loads as level 62.
  // Without i / 64 the bytes would repeat every 64.
  for (int i = 0; i < 768; ++i) p[i] = static_cast<std::uint8_t>(i * 4 + i / 64);
  p[0] = 0;
  p[1] = 3;
  p[2] = 4;
  p[765] = 252;
  p[766] = 255;
  p[767] = 8;
  return p;
}

class PcxPaletteTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, because it makes the machine and the show used below.
    MachineTest::SetUp();
    intro::State().ioResult = 0;
    before_ = machine().dac().Levels();
  }
  std::string WriteFile(const std::string& name, const Bytes& bytes) { return dir_.Write(name, bytes); }

  void ExpectLoadEndsWith(const std::string& name, int code, intro::CodeAddress where) {
    testing_support::ExpectRuntimeError(machine(), code, where, [&] { intro::LoadPcxPalette(name); });
    EXPECT_EQ(machine().dac().Levels(), before_) << "the DAC is left as it was";
    // A successful load leaves this line in the trace, so its absence shows that the BIOS was not
    // asked to set the palette.
    EXPECT_TRUE(std::find(trace().begin(), trace().end(), "int10 1012") == trace().end());
  }

  testing_support::ScratchFolder dir_{"pcx_palette_test"};
  Levels before_{};
};

TEST_F(PcxPaletteTest, LoadsTheLast768BytesShiftedToSixBits) {
  for (const std::size_t picture : {std::size_t{0}, std::size_t{1000}}) {
    // Gives an empty trace as well as a new machine; the exact trace comparison below relies on
    // it.
    Rebind({});
    Bytes file(picture, 0xFF);
    const Bytes palette = PaletteBytes();
    file.insert(file.end(), palette.begin(), palette.end());
    intro::LoadPcxPalette(WriteFile("pal.pcx", file));

    const Levels& levels = machine().dac().Levels();
    // 0, 3, 4 become 0, 0, 1: the low two bits are dropped, not rounded.
    EXPECT_EQ((std::array<std::uint8_t, 3>{levels[0], levels[1], levels[2]}), (std::array<std::uint8_t, 3>{0, 0, 1}))
        << "entry 0, " << picture << " bytes before the palette";
    EXPECT_EQ((std::array<std::uint8_t, 3>{levels[765], levels[766], levels[767]}),
              (std::array<std::uint8_t, 3>{63, 63, 2}))
        << "entry 255, " << picture << " bytes before the palette";
    for (int i = 0; i < 768; ++i) ASSERT_EQ(levels[i], palette[i] >> 2) << "component " << i;
    EXPECT_EQ(trace(), (std::vector<std::string>{"int10 1012"})) << "one block set and no port traffic";
    EXPECT_EQ(machine().files().OpenFiles(), 0);
    EXPECT_EQ(intro::State().ioResult, 0);
  }
}

TEST_F(PcxPaletteTest, FileShorterThanAPaletteStopsWithRuntimeError100) {
  for (const std::size_t size : {std::size_t{767}, std::size_t{0}}) {
    Rebind({});
    before_ = machine().dac().Levels();
    ExpectLoadEndsWith(WriteFile("short.pcx", Bytes(size, 0x80)), 100, intro::kLoadPcxPaletteRead);
  }
}

// The open's own address from the table, the same in every build.
TEST_F(PcxPaletteTest, MissingFileStopsWithRuntimeError2AtTheOpensAddress) {
  ExpectLoadEndsWith((dir_ / "boh_j.dat").string(), 2, intro::kLoadPcxPaletteOpen);
  // The helper compares with the table's entry; this literal pins the entry itself, so a changed
  // address in the table fails here.
  EXPECT_EQ(machine().StandardOutputText(), "Runtime error 002 at 0262:0047.\r\n");
}

// Sparse files: the length is all they cost. 2 GiB - 1 is the longest a position can reach; from
// 2 GiB on the size is a seek error, run-time error 156, however long the file is.
TEST_F(PcxPaletteTest, AFileOf2GiBOrMoreStopsWithRuntimeError156) {
  struct Case {
    std::int64_t size;
    int code;
  };
  // A code of 0 means the load must succeed. The sizes above 4 GiB catch a length cut to 32 bits:
  // 100000000h + 768 would then look like a file of 768 bytes.
  const Case cases[] = {{0x7FFFFFFFLL, 0},         {0x80000000LL, 156},        {0x80000000LL + 767, 156},
                        {0x80000000LL + 768, 156}, {0x100000000LL + 767, 156}, {0x100000000LL + 768, 156}};
  const Bytes palette = PaletteBytes();
  for (const Case& c : cases) {
    Rebind({});
    before_ = machine().dac().Levels();
    const std::string path = (dir_ / "huge.pcx").string();
    std::ofstream(path, std::ios::binary).close();
    // Stretches the empty file so that the append below brings it to exactly c.size, with the
    // palette at its end.
    fs::resize_file(path, static_cast<std::uintmax_t>(c.size) - palette.size());
    std::ofstream(path, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(palette.data()), static_cast<std::streamsize>(palette.size()));
    if (c.code == 0) {
      intro::LoadPcxPalette(path);
      EXPECT_EQ(machine().dac().Levels()[767], palette[767] >> 2) << c.size;
    } else {
      ExpectLoadEndsWith(path, c.code, intro::kLoadPcxPaletteSize);
    }
    Rebind({});  // the stopped show's machine lets go of the file, which Windows removes only then
    fs::remove(path);
  }
}

}  // namespace
