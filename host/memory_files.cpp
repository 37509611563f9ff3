/*
 * Serves byte vectors as read-only files. Each opened file shares ownership of its bytes with the
 * table, so replacing an entry leaves files already open on the old contents.
 */
#include "host/memory_files.h"

#include <algorithm>
#include <utility>

#include "pc/dos.h"

namespace host {

namespace dos_error = pc::dos_error;

namespace {

class MemoryFile : public pc::HostFile {
 public:
  MemoryFile(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::int64_t length)
      : bytes_(std::move(bytes)), length_(length) {}

  std::uint16_t Read(std::int64_t position, std::uint8_t* into, std::uint32_t count, std::uint32_t& got) override {
    const auto size = static_cast<std::int64_t>(bytes_->size());
    // With 100 bytes held, a read of 20 at 90 gets 10, and one at 100 or beyond gets none and
    // still succeeds, even if the stated length is greater.
    const std::int64_t n = position >= size ? 0 : std::min<std::int64_t>(count, size - position);
    if (n > 0) std::copy_n(bytes_->begin() + position, n, into);
    got = static_cast<std::uint32_t>(n);
    return 0;
  }
  std::uint16_t Size(std::int64_t& size) override {
    size = length_;
    return 0;
  }
  std::uint16_t Close() override { return 0; }

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  std::int64_t length_;
};

}  // namespace

void MemoryFiles::Add(std::string name, std::vector<std::uint8_t> bytes) {
  // Taken before the call, since the move may empty the vector before another argument is
  // evaluated.
  const auto length = static_cast<std::int64_t>(bytes.size());
  Add(std::move(name), std::move(bytes), length);
}

void MemoryFiles::Add(std::string name, std::vector<std::uint8_t> bytes, std::int64_t length) {
  const auto held = static_cast<std::int64_t>(bytes.size());
  // A name added again replaces its entry; a length below the bytes held is raised to their count.
  files_[std::move(name)] = {std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)),
                             std::max(length, held)};
}

std::uint16_t MemoryFiles::Open(std::string_view name, std::unique_ptr<pc::HostFile>& file) const {
  const auto it = files_.find(name);
  if (it == files_.end()) return dos_error::kFileNotFound;
  file = std::make_unique<MemoryFile>(it->second.bytes, it->second.length);
  return 0;
}

}  // namespace host
