#include "host/disk_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <system_error>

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

// Positions and sizes in 64 bits: Windows' long has 32.
#ifdef _WIN32
int SeekTo(std::FILE* stream, std::int64_t position, int whence) { return _fseeki64(stream, position, whence); }
std::int64_t Position(std::FILE* stream) { return _ftelli64(stream); }
using FileStatus = struct _stat64;
int StatusOf(const std::filesystem::path& path, FileStatus& info) { return _wstat64(path.c_str(), &info); }
#else
int SeekTo(std::FILE* stream, std::int64_t position, int whence) { return fseeko(stream, position, whence); }
std::int64_t Position(std::FILE* stream) { return ftello(stream); }
using FileStatus = struct stat;
int StatusOf(const std::filesystem::path& path, FileStatus& info) { return ::stat(path.c_str(), &info); }
#endif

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
    const std::int64_t end = Position(stream_);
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
  FileStatus info{};
  if (StatusOf(path, info) == 0 && !S_ISREG(info.st_mode)) return dos_error::kAccessDenied;
  return 0;
}

std::uint16_t DiskFiles::OpenPath(const std::filesystem::path& path, std::unique_ptr<pc::HostFile>& file) {
#ifdef _WIN32
  // Windows says only "not found" for a name longer than a folder can hold (ENAMETOOLONG on
  // Linux): a path that cannot be followed, as there.
  constexpr std::size_t kLongestName = 255;
  for (const auto& part : path) {
    if (part.native().size() > kLongestName) return dos_error::kPathNotFound;
  }
  // Windows has no FIFO to block on: the file is opened, then checked.
  std::FILE* stream = _wfopen(path.c_str(), L"rb");
  if (stream == nullptr) {
    // A folder cannot be opened as a file: EACCES, as on DOS.
    return OpenErrorFromErrno(errno, path);
  }
  struct _stat64 info {};
  if (_fstat64(_fileno(stream), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(stream);
    return dos_error::kAccessDenied;
  }
#else
  // Without waiting, in case the name has become a FIFO since the look before.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return OpenErrorFromErrno(errno, path);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return dos_error::kAccessDenied;
  }
  std::FILE* stream = ::fdopen(fd, "rb");
  if (stream == nullptr) {
    const int error = errno;
    ::close(fd);
    return OpenErrorFromErrno(error, path);
  }
#endif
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
