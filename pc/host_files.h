// Where the DOS file service finds its files: the host's folders (disk_files) for the native
// programs, bytes already in memory (host/memory_files) for the web page, which has no file system.
// Every answer is a DOS error code (0 is success), as listed in dos.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace pc {

// One file opened for reading.
class HostFile {
 public:
  virtual ~HostFile() = default;
  // Up to `count` bytes from `position` (0 or more) on; `got` says how many came.
  virtual std::uint16_t Read(std::int64_t position, std::uint8_t* into, std::uint32_t count, std::uint32_t& got) = 0;
  // The file's length, or a seek error when the host cannot tell it.
  virtual std::uint16_t Size(std::int64_t& size) = 0;
  // Ends the use of the file; its object is dropped after.
  virtual std::uint16_t Close() = 0;
};

class HostFiles {
 public:
  virtual ~HostFiles() = default;
  // What can be refused by a look at the name alone, before a handle is taken for it.
  virtual std::uint16_t Refusal(std::string_view /*name*/) const { return 0; }
  virtual std::uint16_t Open(std::string_view name, std::unique_ptr<HostFile>& file) const = 0;
};

}  // namespace pc
