/*
 * Exercises the DOS-like file calls against real files in a scratch folder, checking the error
 * code, the handle and the data each call gives. Files are made by the fixture's helpers, opened
 * by name into a 16-bit handle, then read, sized, moved through and closed by that handle. Handles
 * come from a small fixed supply, so a failed open must not use one up. The last two tests are
 * separate from files: a heap with a fixed budget, and the time of day computed from nanoseconds.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/disk_files.h"
#include "pc/dos.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class FileServiceTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  std::string MakeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return dir_.Write(name, bytes);
  }
  std::string MakeLink(const std::string& name, const fs::path& target) {
    // The target need not exist and is not followed here, which is what lets the tests build
    // dangling links and a link to itself.
    fs::create_symlink(target, dir_ / name);
    return PathOf(name);
  }
#ifndef _WIN32
  // A FIFO opened for reading normally waits for a writer, so a test using one would hang if the
  // service opened it in the plain way.
  std::string MakeFifo(const std::string& name) {
    EXPECT_EQ(::mkfifo(PathOf(name).c_str(), 0600), 0);
    return PathOf(name);
  }
  // A listening socket's name; the socket stays open until the test ends.
  std::string MakeSocket(const std::string& name) {
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = PathOf(name);
    // The copy writes no terminator. The zeroed address supplies it, and leaving the last byte out
    // of the limit keeps room for it; a longer path is cut short.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding is what creates the name in the folder.
    EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::listen(socket_, 1);
    return path;
  }
#endif
  // A file of `size` bytes that takes no room: its last byte is `last`, the rest reads as 0.
  std::string MakeSparseFile(const std::string& name, std::int64_t size, std::uint8_t last) {
    const std::string path = PathOf(name);
    // The file has to exist before it can be resized. Opening it this way also empties one left
    // under the same name.
    std::ofstream(path, std::ios::binary).close();
    fs::resize_file(path, static_cast<std::uintmax_t>(size - 1));
    // Append mode keeps the length just set, where plain output would truncate it. For a size of
    // 0x80000000 the file is first 0x7FFFFFFF bytes long, and this byte brings it to the full
    // size.
    std::ofstream(path, std::ios::binary | std::ios::app).put(static_cast<char>(last));
    return path;
  }
#ifndef _WIN32
  void TearDown() override {
    // The value -1 means that the test made no socket.
    if (socket_ >= 0) ::close(socket_);
  }
#endif

  testing_support::ScratchFolder dir_{"file_service_test"};
  // Declared after the folder, so it is destroyed before it.
  pc::FileService files_{std::make_shared<host::DiskFiles>()};
  int socket_ = -1;
};

// The codes are DOS's own: 2 is file not found, 3 path not found, 5 access denied, and 0 success.
// The difference between 2 and 3 is whether the last name is missing or the way to it fails.
TEST_F(FileServiceTest, OpenAnswersWithDosErrorCodes) {
  struct Case {
    const char* what;
    // Held as a function so that the file or link is made only when its case runs, with the
    // fixture already set up.
    std::function<std::string()> make;  // returns the name to open
    std::uint16_t error;
  };
  const Case cases[] = {
      {"missing file", [this] { return PathOf("missing.dat"); }, 2},
      {"missing directory", [this] { return PathOf("nodir/file.dat"); }, 3},
      {"file used as a directory", [this] { return MakeFile("plain.dat", {1}) + "/file.dat"; }, 3},
      {"a directory",
       [this] {
         fs::create_directory(dir_ / "sub");
         return PathOf("sub");
       },
       5},
      {"empty name", [] { return std::string(); }, 2},
  // Only a regular file opens; the rest is refused as a directory is, and nothing blocks.
#ifndef _WIN32
      // Windows has no FIFO, no socket with a name in a folder, no /dev.
      {"a FIFO with no writer", [this] { return MakeFifo("fifo.dat"); }, 5},
      {"a socket", [this] { return MakeSocket("socket.dat"); }, 5},
      {"a device", [] { return std::string("/dev/null"); }, 5},
      {"a link to a device", [this] { return MakeLink("null.dat", "/dev/zero"); }, 5},
#endif
#ifndef _WIN32
      // MinGW's std::filesystem makes no symbolic links (and Windows' need a privilege).
      {"a link to a directory", [this] { return MakeLink("dir.dat", dir_.path()); }, 5},
      {"a link to itself", [this] { return MakeLink("loop.dat", dir_ / "loop.dat"); }, 3},
      {"a dangling link", [this] { return MakeLink("dangling.dat", dir_ / "gone.dat"); }, 2},
#endif
      {"a name too long", [this] { return PathOf(std::string(300, 'n')); }, 3},
      {"read-only file",
       [this] {
         // Opening this one must succeed, which shows that the service does not ask for write
         // access.
         const std::string p = MakeFile("readonly.dat", {1, 2, 3});
         fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return p;
       },
       0},
  };
  for (const Case& c : cases) {
    std::uint16_t handle = 0;
    EXPECT_EQ(files_.Open(c.make(), handle), c.error) << c.what;
  }
  // Counted after the whole table, so a refused open that kept its handle would show here.
  EXPECT_EQ(files_.OpenFiles(), 1) << "only the read-only file is open";
}

#ifndef _WIN32
// With a writer present and bytes waiting, an open for reading would succeed at once. The refusal
// must therefore come from the kind of file and not from a failed or blocked open.
TEST_F(FileServiceTest, AFifoWithAWriterIsRefusedToo) {
  const std::string path = MakeFifo("fifo.dat");
  const int writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);  // holds both ends: never blocks
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "abc", 3), 3);
  std::uint16_t handle = 0;
  EXPECT_EQ(files_.Open(path, handle), 5);
  ::close(writer);
}
#endif

TEST_F(FileServiceTest, ALinkToARegularFileOpens) {
#ifdef _WIN32
  GTEST_SKIP() << "MinGW's std::filesystem makes no symbolic links";
#endif
  const std::string path = MakeLink("link.dat", MakeFile("real.dat", {4, 5}));
  std::uint16_t handle = 0;
  ASSERT_EQ(files_.Open(path, handle), 0);
  std::uint32_t size = 0;
  EXPECT_EQ(files_.Size(handle, size), 0);
  // Two bytes is the length of the target's content, so the size is taken through the link and not
  // from the link itself.
  EXPECT_EQ(size, 2u);
}

// Positions are signed 32-bit numbers in the run-time library: from 2 GiB on a file's length has
// no answer but a seek error, however far past 4 GiB it goes.
TEST_F(FileServiceTest, SizeOfAFileOf2GiBOrMoreIsASeekError) {
  struct Case {
    std::int64_t size;
    std::uint16_t error;
  };
  // The sizes sit on both sides of 2 GiB and 4 GiB. The last one matters most: its low 32 bits are
  // just 1000, so a length cut to 32 bits would pass for a small valid file.
  const Case cases[] = {
      {0x7FFFFFFFLL, 0},  {0x80000000LL, 25},  {0x80000000LL + 768, 25},
      {0xFFFFFFFFLL, 25}, {0x100000000LL, 25}, {0x100000000LL + 1000, 25},
  };
  for (const Case& c : cases) {
    const std::string path = MakeSparseFile("huge.dat", c.size, 0x5A);
    std::uint16_t handle = 0;
    ASSERT_EQ(files_.Open(path, handle), 0) << c.size;
    std::uint32_t size = 0;
    EXPECT_EQ(files_.Size(handle, size), c.error) << c.size;
    if (c.error == 0) {
      EXPECT_EQ(size, static_cast<std::uint32_t>(c.size));
    }
    // Reading works wherever a position can point, the largest file's last byte too.
    ASSERT_EQ(files_.Seek(handle, 0x7FFFFFFE), 0);
    std::uint8_t byte = 0;
    std::uint32_t got = 0;
    EXPECT_EQ(files_.Read(handle, &byte, 1, got), 0);
    EXPECT_EQ(got, 1u);
    // Position 0x7FFFFFFE is the last byte of the smallest file, where 0x5A was written. In the
    // larger files it falls in the unwritten part, which reads as 0.
    EXPECT_EQ(byte, c.size == 0x7FFFFFFF ? 0x5A : 0) << c.size;
    // Closed before removal, because the next case makes its file under the same name.
    ASSERT_EQ(files_.Close(handle), 0);
    fs::remove(path);
  }
}

TEST_F(FileServiceTest, RelativeNamesOpenInTheCurrentDirectoryGiven) {
  fs::create_directory(dir_ / "elsewhere");
  dir_.Write("elsewhere/here.dat", std::vector<std::uint8_t>{1});
  // This file lies in the parent of the directory given to the service below, so it can be reached
  // by its full name but not by its short one.
  const std::string absolute = MakeFile("absolute.dat", {2});
  pc::FileService files(std::make_shared<host::DiskFiles>(dir_ / "elsewhere"));
  std::uint16_t handle = 0;
  EXPECT_EQ(files.Open("here.dat", handle), 0);
  EXPECT_EQ(files.Open(absolute, handle), 0) << "a full name is not moved";
  EXPECT_EQ(files.Open("absolute.dat", handle), 2) << "only the given directory is looked in";
}

TEST_F(FileServiceTest, ReadOnlyFileReadsNormally) {
  const std::string path = MakeFile("readonly.dat", {9, 8, 7});
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::uint16_t handle = 0;
  ASSERT_EQ(files_.Open(path, handle), 0);
  std::uint8_t into[3] = {};
  std::uint32_t got = 0;
  EXPECT_EQ(files_.Read(handle, into, 3, got), 0);
  EXPECT_EQ(got, 3u);
  EXPECT_EQ(into[2], 7);
}

TEST_F(FileServiceTest, FileWithoutReadPermissionIsAccessDenied) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows file has no read permission to take away, only a read-only attribute";
#else
  // Root passes permission checks whatever the mode bits say, so the refusal could not be seen.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
#endif
  const std::string path = MakeFile("secret.dat", {1});
  fs::permissions(path, fs::perms::owner_write);
  std::uint16_t handle = 0;
  EXPECT_EQ(files_.Open(path, handle), 5);
  EXPECT_EQ(files_.OpenFiles(), 0);
}

// There are twenty handles in all, 0 to 19, with 0 to 4 taken by the standard devices. That leaves
// 5 to 19 for files, and the sixteenth open gets error 4, too many open files. The same file may
// be open many times, each with its own handle.
TEST_F(FileServiceTest, FifteenHandlesThenNoHandleFree) {
  const std::string path = MakeFile("a.dat", {1});
  std::vector<std::uint16_t> handles;
  for (int i = 0; i < 15; ++i) {
    std::uint16_t handle = 0;
    ASSERT_EQ(files_.Open(path, handle), 0) << i;
    handles.push_back(handle);
  }
  for (int i = 0; i < 15; ++i) EXPECT_EQ(handles[i], 5 + i) << "the first five are the standard devices";
  std::uint16_t handle = 0;
  EXPECT_EQ(files_.Open(path, handle), 4);

  // This frees handle 8, the only free one at this point, so the next open has to return it.
  ASSERT_EQ(files_.Close(handles[3]), 0);
  EXPECT_EQ(files_.Open(path, handle), 0);
  EXPECT_EQ(handle, handles[3]) << "the freed handle is used again";
}

TEST_F(FileServiceTest, ReservedHandlesCannotBeOpened) {
  const std::string path = MakeFile("a.dat", {1});
  // Reserving takes handles away from later opens without opening a file: 15 reserved leaves none.
  files_.ReserveHandles(15);
  std::uint16_t handle = 0;
  EXPECT_EQ(files_.Open(path, handle), 4);
  // A new call replaces the earlier number and does not add to it, so 14 leaves exactly one handle
  // to open.
  files_.ReserveHandles(14);
  EXPECT_EQ(files_.Open(path, handle), 0);
  EXPECT_EQ(files_.Open(path, handle), 4);
}

// Adds one open file of ten bytes, whose value at position p is 10 + p, so a byte read tells where
// it came from.
class OpenFileTest : public FileServiceTest {
 protected:
  void SetUp() override {
    FileServiceTest::SetUp();
    // A fatal check, so the test body does not run on a handle that was never opened.
    ASSERT_EQ(files_.Open(MakeFile("ten.dat", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}), handle_), 0);
  }
  // Reads `count` bytes into a buffer primed with FFh; returns what the buffer holds.
  std::vector<std::uint8_t> Read(std::uint32_t count, std::uint32_t& got, std::uint16_t expectedError = 0) {
    std::vector<std::uint8_t> into(count, 0xFF);
    EXPECT_EQ(files_.Read(handle_, into.data(), count, got), expectedError);
    return into;
  }
  std::uint16_t handle_ = 0;
};

// Reaching the end is no error: the call still returns 0, and only the count tells. Of the eight
// bytes asked for at position 4, six exist, and the rest of the buffer keeps its FFh.
TEST_F(OpenFileTest, ReadDeliversWhatIsThereAndAShortCountAtTheEnd) {
  std::uint32_t got = 0;
  EXPECT_EQ(Read(4, got), (std::vector<std::uint8_t>{10, 11, 12, 13}));
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(Read(8, got), (std::vector<std::uint8_t>{14, 15, 16, 17, 18, 19, 0xFF, 0xFF}));
  EXPECT_EQ(got, 6u);
  Read(8, got);
  EXPECT_EQ(got, 0u);
}

// Seek accepts any position, negative ones too, and returns 0. The effect shows only in the next
// read, which gets nothing when the position is before the start or at or past the end.
TEST_F(OpenFileTest, SeekSetsThePositionAndAPositionOutsideTheFileReadsNothing) {
  struct Case {
    std::int32_t position;
    std::uint32_t got;
    std::uint8_t first;
  };
  const Case cases[] = {{3, 4, 13},     {9, 1, 19},    {0, 4, 10},   {10, 0, 0xFF},
                        {500, 0, 0xFF}, {-5, 0, 0xFF}, {-1, 0, 0xFF}};
  for (const Case& c : cases) {
    EXPECT_EQ(files_.Seek(handle_, c.position), 0) << c.position;
    // Starts at a value no case expects, so a read that leaves the count unset is noticed.
    std::uint32_t got = 99;
    const auto bytes = Read(4, got);
    EXPECT_EQ(got, c.got) << c.position;
    EXPECT_EQ(bytes[0], c.first) << c.position;
  }
}

TEST_F(OpenFileTest, SizeGivesTheLengthAndLeavesThePositionAlone) {
  std::uint32_t got = 0;
  Read(3, got);
  std::uint32_t size = 0;
  EXPECT_EQ(files_.Size(handle_, size), 0);
  EXPECT_EQ(size, 10u);
  // The first read left the position at 3, where 13 is stored. Measuring the length by moving to
  // the end without going back would make this read fail.
  EXPECT_EQ(Read(1, got)[0], 13);
}

TEST_F(OpenFileTest, EveryCallOnAHandleNotOpenIsInvalidHandle) {
  ASSERT_EQ(files_.Close(handle_), 0);
  EXPECT_EQ(files_.OpenFiles(), 0);
  // These are a handle just closed, a standard device's, the highest file handle though never
  // opened, and one far outside the table, which must be turned away before it is used as an
  // index.
  for (const std::uint16_t bad : {handle_, std::uint16_t{0}, std::uint16_t{19}, std::uint16_t{0xFFFF}}) {
    std::uint8_t byte = 0;
    std::uint32_t got = 0;
    std::uint32_t size = 0;
    EXPECT_EQ(files_.Close(bad), 6) << bad;
    EXPECT_EQ(files_.Read(bad, &byte, 1, got), 6) << bad;
    EXPECT_EQ(files_.Size(bad, size), 6) << bad;
    EXPECT_EQ(files_.Seek(bad, 0), 6) << bad;
  }
}

// The heap counts bytes against a fixed budget. A request beyond what is free returns null and
// leaves the count unchanged.
TEST(Heap, GivesZeroedBlocksFromFreeMemoryAndTakesThemBack) {
  pc::Heap heap(1000);
  EXPECT_EQ(heap.GetMem(1001), nullptr);
  EXPECT_EQ(heap.FreeBytes(), 1000u);

  std::uint8_t* a = heap.GetMem(600);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(heap.FreeBytes(), 400u);
  EXPECT_EQ(heap.GetMem(401), nullptr);
  // Dirties the block so that the zero check further down means something if the same memory is
  // handed out again.
  for (int i = 0; i < 600; ++i) a[i] = 0xAA;
  heap.FreeMem(a);
  EXPECT_EQ(heap.FreeBytes(), 1000u);

  // The entire budget can be had in one block once the first is returned.
  std::uint8_t* b = heap.GetMem(1000);
  ASSERT_NE(b, nullptr);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(b[i], 0) << "a fresh block is zeroed, byte " << i;
  EXPECT_EQ(heap.FreeBytes(), 0u);
  heap.FreeMem(b);
  heap.FreeMem(b);  // a second free of the same block changes nothing
  // Counting the block twice would give 2,000 here.
  EXPECT_EQ(heap.FreeBytes(), 1000u);
}

// Times go to nanoseconds since midnight, the delay is added, and the sum goes back to a clock
// time modulo one day. Fractions are cut off: 1.234 s after 8:05:00.00 is 8:05:01.23. From
// 23:59:59.99, 15 ms passes midnight by 5 ms, which is under a hundredth and so gives all zeros.
TEST(TimeOfDay, RunsFromTheStartTimeAndWrapsAtMidnight) {
  struct Case {
    pc::TimeOfDay start;
    pc::Nanoseconds later;
    pc::TimeOfDay expected;
  };
  const Case cases[] = {
      {{13, 45, 27, 89}, 0, {13, 45, 27, 89}},      {{8, 5, 0, 0}, 1'234'000'000, {8, 5, 1, 23}},
      {{8, 5, 0, 0}, 9'999'999, {8, 5, 0, 0}},  // hundredths are whole
      {{23, 59, 59, 99}, 15'000'000, {0, 0, 0, 0}}, {{0, 0, 0, 0}, pc::kDay + 61'000'000'000, {0, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    const pc::TimeOfDay t = pc::TimeOfDayAt(pc::SinceMidnight(c.start) + c.later);
    EXPECT_EQ(t.hours, c.expected.hours) << c.later;
    EXPECT_EQ(t.minutes, c.expected.minutes) << c.later;
    EXPECT_EQ(t.seconds, c.expected.seconds) << c.later;
    EXPECT_EQ(t.hundredths, c.expected.hundredths) << c.later;
  }
}

}  // namespace
