#include "pc/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace pc {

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
    case ENXIO:   // a socket, or a device with nothing behind it
    case ENODEV:
      return dos_error::kAccessDenied;
    case ENAMETOOLONG:
    case ELOOP:  // DOS has no links; a name that cannot be followed leads nowhere
      return dos_error::kPathNotFound;
    default:
      return dos_error::kGeneralFailure;
  }
}

}  // namespace

FileService::FileService() = default;

FileService::~FileService() {
  for (auto& [handle, file] : files_) std::fclose(file.stream);
}

FileService::OpenFile* FileService::Find(std::uint16_t handle) {
  const auto it = files_.find(handle);
  return it == files_.end() ? nullptr : &it->second;
}

// Only a regular file is opened: a FIFO without a writer, a terminal or a tape would block the
// open or the first read, and a program of DOS's time could not have met one.
std::uint16_t FileService::Open(std::string_view name, std::uint16_t& handle) {
  const std::filesystem::path path = currentDirectory_ / std::string(name);
  if (name.empty()) return dos_error::kFileNotFound;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return dos_error::kAccessDenied;

  std::uint16_t free = kStandardHandles;
  while (free < kFileHandles - reserved_ && files_.count(free)) ++free;
  if (free >= kFileHandles - reserved_) return dos_error::kNoHandle;

  // Without waiting, in case the name has become a FIFO since the look above.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return OpenErrorFromErrno(errno, path);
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
  files_[free] = OpenFile{stream, 0};
  handle = free;
  return 0;
}

std::uint16_t FileService::Read(std::uint16_t handle, std::uint8_t* into, std::uint32_t count,
                                std::uint32_t& got) {
  got = 0;
  OpenFile* file = Find(handle);
  if (file == nullptr) return dos_error::kInvalidHandle;
  if (file->position < 0 || count == 0) return 0;
  if (std::fseek(file->stream, static_cast<long>(file->position), SEEK_SET) != 0) return 0;
  const std::size_t n = std::fread(into, 1, count, file->stream);
  if (n < count && std::ferror(file->stream)) {
    std::clearerr(file->stream);
    return dos_error::kReadFault;
  }
  got = static_cast<std::uint32_t>(n);
  file->position += static_cast<std::int64_t>(n);
  return 0;
}

std::uint16_t FileService::Size(std::uint16_t handle, std::uint32_t& size) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return dos_error::kInvalidHandle;
  if (std::fseek(file->stream, 0, SEEK_END) != 0) return dos_error::kSeekError;
  const long end = std::ftell(file->stream);
  if (end < 0 || end > kLargestFile) return dos_error::kSeekError;
  size = static_cast<std::uint32_t>(end);
  return 0;
}

std::uint16_t FileService::Seek(std::uint16_t handle, std::int32_t position) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return dos_error::kInvalidHandle;
  file->position = position;
  return 0;
}

std::uint16_t FileService::Close(std::uint16_t handle) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return dos_error::kInvalidHandle;
  const int result = std::fclose(file->stream);
  files_.erase(handle);
  return result == 0 ? 0 : dos_error::kGeneralFailure;
}

Nanoseconds SinceMidnight(const TimeOfDay& t) {
  const std::int64_t hundredths = ((t.hours * 60LL + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
  return hundredths * 10'000'000;
}

TimeOfDay TimeOfDayAt(Nanoseconds sinceMidnight) {
  std::int64_t hundredths = (sinceMidnight % kDay + kDay) % kDay / 10'000'000;
  TimeOfDay t;
  t.hundredths = static_cast<std::uint8_t>(hundredths % 100);
  hundredths /= 100;
  t.seconds = static_cast<std::uint8_t>(hundredths % 60);
  hundredths /= 60;
  t.minutes = static_cast<std::uint8_t>(hundredths % 60);
  t.hours = static_cast<std::uint8_t>(hundredths / 60);
  return t;
}

std::uint8_t* Heap::GetMem(std::uint32_t size) {
  if (size > free_) return nullptr;
  auto block = std::make_unique<std::uint8_t[]>(size);  // value-initialised: zeroed
  std::uint8_t* address = block.get();
  blocks_[address] = std::move(block);
  sizes_[address] = size;
  free_ -= size;
  return address;
}

void Heap::FreeMem(std::uint8_t* block) {
  const auto it = sizes_.find(block);
  if (it == sizes_.end()) return;
  free_ += it->second;
  sizes_.erase(it);
  blocks_.erase(block);
}

}  // namespace pc
