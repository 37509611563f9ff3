#include "host/file_calls.h"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

namespace host {

namespace {

// Windows has no FIFOs, sockets or block devices among its files: what is neither a file nor a
// folder is a device (NUL, CON).
FileStatus StatusFrom(const struct _stat64& info) {
  const FileKind kind = S_ISREG(info.st_mode)   ? FileKind::kRegular
                        : S_ISDIR(info.st_mode) ? FileKind::kFolder
                        : S_ISCHR(info.st_mode) ? FileKind::kCharacterDevice
                                                : FileKind::kOther;
  return {kind, static_cast<std::int64_t>(info.st_size)};
}

int OpenDescriptor(const std::filesystem::path& file, int flags, int permissions) {
  int descriptor = -1;
  const errno_t error = _wsopen_s(&descriptor, file.c_str(), flags | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, permissions);
  if (error != 0) errno = error;
  return error == 0 ? descriptor : -1;
}

}  // namespace

int StatusOfPath(const std::filesystem::path& file, FileStatus& status) {
  struct _stat64 info {};
  if (_wstat64(file.c_str(), &info) != 0) return -1;
  status = StatusFrom(info);
  return 0;
}

int StatusOfDescriptor(int descriptor, FileStatus& status) {
  struct _stat64 info {};
  if (_fstat64(descriptor, &info) != 0) return -1;
  status = StatusFrom(info);
  return 0;
}

// Windows has no FIFO to block on: a plain open.
int OpenForReading(const std::filesystem::path& file) { return OpenDescriptor(file, _O_RDONLY, 0); }

// msvcrt ignores fopen's "x": the exclusive create is _O_EXCL's.
int CreateExclusive(const std::filesystem::path& file) {
  return OpenDescriptor(file, _O_WRONLY | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
}

long long ReadSome(int descriptor, char* into, std::size_t count) {
  return _read(descriptor, into, static_cast<unsigned>(count));
}

void CloseDescriptor(int descriptor) { _close(descriptor); }

std::FILE* StreamOf(int descriptor, const char* mode) { return _fdopen(descriptor, mode); }

std::FILE* OpenForWriting(const std::filesystem::path& file) { return _wfopen(file.c_str(), L"wb"); }

void RemoveFile(const std::filesystem::path& file) { _wunlink(file.c_str()); }

// A rename onto a file that is there fails on Windows unless asked to replace it.
int RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return 0;
  const DWORD error = GetLastError();
  errno = error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL      ? ENOSPC
          : error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND ? ENOENT
                                                                           : EACCES;
  return -1;
}

int ProcessId() { return _getpid(); }

bool NotOursToReplace(const std::filesystem::path&) { return false; }

int SeekTo(std::FILE* stream, std::int64_t position, int whence) { return _fseeki64(stream, position, whence); }

std::int64_t PositionOf(std::FILE* stream) { return _ftelli64(stream); }

}  // namespace host
