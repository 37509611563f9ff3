// Files held in memory for the DOS file service, for a host without a file system (the web page
// fetches its picture and hands it over here). A name opens only the file given under exactly
// that name; any other is "file not found".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host_files.h"

namespace host {

class MemoryFiles : public pc::HostFiles {
 public:
  void Add(std::string name, std::vector<std::uint8_t> bytes);
  // A file of `length` bytes of which only the first bytes.size() are held (length no less):
  // its size is `length`, and a read past what is held delivers nothing.
  void Add(std::string name, std::vector<std::uint8_t> bytes, std::int64_t length);
  std::uint16_t Open(std::string_view name, std::unique_ptr<pc::HostFile>& file) const override;

 private:
  // Shared with the files opened on them, which may outlive this.
  struct Held {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    std::int64_t length = 0;
  };
  std::map<std::string, Held, std::less<>> files_;
};

}  // namespace host
