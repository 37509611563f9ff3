// DOS as the show sees it: file handles over the host's files, the time of day, one heap and
// standard output. File operations answer with DOS error codes (0 is success):
//   2 file not found, 3 path not found, 4 no handle free, 5 access denied,
//   6 invalid handle, 25 seek error, 30 read fault, 31 general failure.
// The files come from a HostFiles (host_files.h): the host's folders (host/disk_files.h, regular
// files only, every host error turned into one of these codes) or bytes in memory
// (host/memory_files.h). Files are opened for reading only. As on DOS, the position may be set
// before the start or past the end of a file; a read there delivers nothing.
// A file of 2 GiB or more has a length the run-time library's signed 32-bit positions cannot
// hold: asking for its size is a seek error.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/dos_services.h"
#include "pc/host_files.h"
#include "pc/nominal_pc.h"

namespace pc {

// DOS keeps 20 handles per program and the first five are the standard devices.
inline constexpr int kFileHandles = 20;
inline constexpr int kStandardHandles = 5;
// The longest file whose every position fits the run-time library's signed 32-bit offsets.
inline constexpr std::int64_t kLargestFile = 0x7FFFFFFF;

class FileService {
 public:
  explicit FileService(std::shared_ptr<const HostFiles> host) : host_(std::move(host)) {}
  FileService(const FileService&) = delete;
  FileService& operator=(const FileService&) = delete;

  std::uint16_t Open(std::string_view name, std::uint16_t& handle);
  std::uint16_t Read(std::uint16_t handle, std::uint8_t* into, std::uint32_t count, std::uint32_t& got);
  std::uint16_t Size(std::uint16_t handle, std::uint32_t& size);
  std::uint16_t Seek(std::uint16_t handle, std::int32_t position);
  std::uint16_t Close(std::uint16_t handle);

  // For tests: how many handles stay closed, so "no handle free" can be provoked.
  void ReserveHandles(int count) { reserved_ = count; }
  int OpenFiles() const { return static_cast<int>(files_.size()); }

 private:
  struct OpenFile {
    std::unique_ptr<HostFile> file;
    std::int64_t position = 0;
  };
  OpenFile* Find(std::uint16_t handle);

  std::shared_ptr<const HostFiles> host_;
  std::map<std::uint16_t, OpenFile> files_;
  int reserved_ = 0;
};

inline constexpr Nanoseconds kDay = 24LL * 3600 * 1'000'000'000;
Nanoseconds SinceMidnight(const TimeOfDay& t);
TimeOfDay TimeOfDayAt(Nanoseconds sinceMidnight);

// The program's heap: blocks come zeroed from free memory of a fixed size.
class Heap {
 public:
  explicit Heap(std::uint32_t freeBytes) : free_(freeBytes) {}
  std::uint8_t* GetMem(std::uint32_t size);
  void FreeMem(std::uint8_t* block);
  std::uint32_t FreeBytes() const { return free_; }
  bool Holds() const { return !blocks_.empty(); }

 private:
  std::uint32_t free_;
  std::map<std::uint8_t*, std::unique_ptr<std::uint8_t[]>> blocks_;
  std::map<std::uint8_t*, std::uint32_t> sizes_;
};

}  // namespace pc
