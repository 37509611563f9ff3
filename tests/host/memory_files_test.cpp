// The web page's files: bytes in memory behind the same DOS file service as the host's files.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "pc/dos.h"
#include "host/memory_files.h"

namespace {

pc::FileService ServiceWithOneFile() {
  auto files = std::make_shared<host::MemoryFiles>();
  files->Add("boh_j.dat", {10, 11, 12, 13, 14});
  return pc::FileService(files);
}

TEST(MemoryFiles, OnlyTheNameGivenOpens) {
  struct Case {
    const char* name;
    std::uint16_t error;
  };
  const Case cases[] = {{"boh_j.dat", 0}, {"BOH_J.DAT", 2}, {"other.dat", 2}, {"", 2}, {"./boh_j.dat", 2}};
  for (const Case& c : cases) {
    pc::FileService files = ServiceWithOneFile();
    std::uint16_t handle = 0;
    EXPECT_EQ(files.Open(c.name, handle), c.error) << c.name;
  }
  std::uint16_t handle = 0;
  EXPECT_EQ(pc::FileService(std::make_shared<host::MemoryFiles>()).Open("boh_j.dat", handle), 2)
      << "a page whose picture could not be fetched has no file";
}

TEST(MemoryFiles, ReadsSizeAndPositionsAsTheHostsFilesDo) {
  pc::FileService files = ServiceWithOneFile();
  std::uint16_t handle = 0;
  ASSERT_EQ(files.Open("boh_j.dat", handle), 0);
  std::uint32_t size = 0;
  EXPECT_EQ(files.Size(handle, size), 0);
  EXPECT_EQ(size, 5u);
  struct Case {
    std::int32_t position;
    std::vector<std::uint8_t> bytes;  // what a read of 4 delivers there
  };
  const Case cases[] = {{0, {10, 11, 12, 13}}, {3, {13, 14}}, {5, {}}, {500, {}}, {-1, {}}};
  for (const Case& c : cases) {
    ASSERT_EQ(files.Seek(handle, c.position), 0);
    std::vector<std::uint8_t> into(4, 0xFF);
    std::uint32_t got = 99;
    EXPECT_EQ(files.Read(handle, into.data(), 4, got), 0) << c.position;
    into.resize(got);
    EXPECT_EQ(into, c.bytes) << c.position;
  }
  EXPECT_EQ(files.Close(handle), 0);
  EXPECT_EQ(files.Close(handle), 6);
}

// The page holds a picture longer than the show's positions reach only as far as the show reads
// from its start, and tells its whole length: its size is then what a sparse file of that length
// on disk gives the programs, a seek error from 2 GiB on.
TEST(MemoryFiles, AFileHeldOnlyInPartHasTheSizeItWasToldAsADiskFileWould) {
  struct Case {
    std::int64_t length;
    std::uint16_t error;
  };
  const Case cases[] = {{5, 0}, {0x7FFFFFFFLL, 0}, {0x80000000LL, 25}, {0x100000000LL + 768, 25}};
  for (const Case& c : cases) {
    auto held = std::make_shared<host::MemoryFiles>();
    held->Add("boh_j.dat", {10, 11, 12, 13, 14}, c.length);
    pc::FileService files(held);
    std::uint16_t handle = 0;
    ASSERT_EQ(files.Open("boh_j.dat", handle), 0);
    std::uint32_t size = 0;
    EXPECT_EQ(files.Size(handle, size), c.error) << c.length;
    if (c.error == 0) {
      EXPECT_EQ(size, static_cast<std::uint32_t>(c.length));
    }
    std::vector<std::uint8_t> into(8, 0xFF);
    std::uint32_t got = 0;
    ASSERT_EQ(files.Read(handle, into.data(), 8, got), 0);
    EXPECT_EQ(got, 5u) << "what is held is read, and nothing past it";
  }
}

}  // namespace
