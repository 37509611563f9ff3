/*
 * Creates a file and wraps it in a stream in two steps, because the exclusive create happens at
 * descriptor level; if the second step fails, the first is undone.
 */
#include "host/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <share.h>
#else
#include <unistd.h>
#endif

namespace host {

namespace {

// msvcrt ignores fopen's "x": the exclusive create is _O_EXCL's.
int CreateExclusive(const std::filesystem::path& file) {
#ifdef _WIN32
  int descriptor = -1;
  const errno_t error = _wsopen_s(&descriptor, file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                  _SH_DENYNO, _S_IREAD | _S_IWRITE);
  // The error comes back as the result, so it is put in errno, where the caller looks on either
  // system.
  if (error != 0) errno = error;
  return error == 0 ? descriptor : -1;
#else
  return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
}

}  // namespace

std::FILE* CreateNewFile(const std::filesystem::path& file) {
  const int descriptor = CreateExclusive(file);
  if (descriptor < 0) return nullptr;
#ifdef _WIN32
  std::FILE* stream = _fdopen(descriptor, "wb");
#else
  std::FILE* stream = ::fdopen(descriptor, "wb");
#endif
  if (stream != nullptr) return stream;
  // Closing and unlinking may overwrite errno. The unlink removes only what this call has just
  // created.
  const int reason = errno;
#ifdef _WIN32
  _close(descriptor);
  _wunlink(file.c_str());
#else
  ::close(descriptor);
  ::unlink(file.c_str());
#endif
  errno = reason;
  return nullptr;
}

}  // namespace host
