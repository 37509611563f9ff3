#include "host/disk_files.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "host/file_calls.h"
#include "pc/dos.h"

namespace host {

namespace dos_error = pc::dos_error;

namespace {

std::uint16_t OpenErrorFromErrno(int error, const std::filesystem::path& path) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: {
      std::error_code ec;
      const auto parent = path.parent_path();
      const bool parentExists = parent.empty() || std::filesystem::is_directory(parent, ec);
      return parentExists ? dos_error::kFileNotFound : dos_error::kPathNotFound;
    }
    case EMFILE:
    case ENFILE:
      return dos_error::kNoHandle;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ENXIO:  // a socket, or a device with nothing behind it
    case ENODEV:
      return dos_error::kAccessDenied;
    case ENAMETOOLONG:
    case ELOOP:  // DOS has no links; a name that cannot be followed leads nowhere
      return dos_error::kPathNotFound;
    default:
      return dos_error::kGeneralFailure;
  }
}

class DiskFile : public pc::HostFile {
 public:
  explicit DiskFile(std::FILE* stream) : stream_(stream) {}
  ~DiskFile() override {
    if (stream_ != nullptr) std::fclose(stream_);
  }
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;

  std::uint16_t Read(std::int64_t position, std::uint8_t* into, std::uint32_t count, std::uint32_t& got) override {
    if (SeekTo(stream_, position, SEEK_SET) != 0) return 0;
    const std::size_t n = std::fread(into, 1, count, stream_);
    if (n < count && std::ferror(stream_)) {
      std::clearerr(stream_);
      return dos_error::kReadFault;
    }
    got = static_cast<std::uint32_t>(n);
    return 0;
  }

  std::uint16_t Size(std::int64_t& size) override {
    if (SeekTo(stream_, 0, SEEK_END) != 0) return dos_error::kSeekError;
    const std::int64_t end = PositionOf(stream_);
    if (end < 0) return dos_error::kSeekError;
    size = end;
    return 0;
  }

  std::uint16_t Close() override {
    const int result = std::fclose(stream_);
    stream_ = nullptr;
    return result == 0 ? 0 : dos_error::kGeneralFailure;
  }

 private:
  std::FILE* stream_;
};

}  // namespace

// Only a regular file is opened: a FIFO without a writer, a terminal or a tape would block the
// open or the first read, and a program of DOS's time could not have met one.
std::uint16_t DiskFiles::Refusal(std::string_view name) const { return RefusalOf(PathOf(name)); }

std::uint16_t DiskFiles::Open(std::string_view name, std::unique_ptr<pc::HostFile>& file) const {
  return OpenPath(PathOf(name), file);
}

std::uint16_t DiskFiles::RefusalOf(const std::filesystem::path& path) {
  FileStatus status{};
  if (StatusOfPath(path, status) == 0 && status.kind != FileKind::kRegular) return dos_error::kAccessDenied;
  return 0;
}

std::uint16_t DiskFiles::OpenPath(const std::filesystem::path& path, std::unique_ptr<pc::HostFile>& file) {
  // A name longer than a folder can hold cannot be followed (Linux says ENAMETOOLONG; Windows
  // says only "not found"): the same DOS code on every system.
  constexpr std::size_t kLongestName = 255;
  for (const auto& part : path) {
    if (part.native().size() > kLongestName) return dos_error::kPathNotFound;
  }
  // Without waiting, in case the name has become a FIFO since the look before; then checked.
  const int descriptor = OpenForReading(path);
  if (descriptor < 0) return OpenErrorFromErrno(errno, path);  // a folder on Windows: EACCES, as on DOS
  FileStatus status{};
  if (StatusOfDescriptor(descriptor, status) != 0 || status.kind != FileKind::kRegular) {
    CloseDescriptor(descriptor);
    return dos_error::kAccessDenied;
  }
  std::FILE* stream = StreamOf(descriptor, "rb");
  if (stream == nullptr) {
    const int error = errno;
    CloseDescriptor(descriptor);
    return OpenErrorFromErrno(error, path);
  }
  file = std::make_unique<DiskFile>(stream);
  return 0;
}

std::uint16_t DiskFileAs::Refusal(std::string_view name) const {
  return name == name_ ? DiskFiles::RefusalOf(path_) : 0;
}

std::uint16_t DiskFileAs::Open(std::string_view name, std::unique_ptr<pc::HostFile>& file) const {
  return name == name_ ? DiskFiles::OpenPath(path_, file) : dos_error::kFileNotFound;
}

}  // namespace host
