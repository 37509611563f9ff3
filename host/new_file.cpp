/*
 * Creates the file by descriptor, then wraps it in a stream, undoing the creation if that fails.
 */
#include "host/new_file.h"

#include <cerrno>

#include "host/file_calls.h"

namespace host {

std::FILE* CreateNewFile(const std::filesystem::path& file) {
  const int descriptor = CreateExclusive(file);
  if (descriptor < 0) return nullptr;
  std::FILE* stream = StreamOf(descriptor, "wb");
  if (stream != nullptr) return stream;
  // Closing and removing may change errno, so the first failure's is kept.
  const int reason = errno;
  CloseDescriptor(descriptor);
  RemoveFile(file);
  errno = reason;
  return nullptr;
}

}  // namespace host
