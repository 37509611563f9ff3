#include "host/name_limits.h"

#include <climits>

namespace host {

// A C library that names no limits (the page's may not, and the page makes no files) holds
// every name.
bool FolderNameTooLong(const std::filesystem::path& folder, std::size_t longestName) {
#if defined(NAME_MAX) && defined(PATH_MAX)
  for (const std::filesystem::path& part : folder) {
    if (part.native().size() > NAME_MAX) return true;
  }
  return folder.native().size() + 1 + longestName >= PATH_MAX;  // PATH_MAX counts the final NUL
#else
  (void)folder;
  (void)longestName;
  return false;
#endif
}

}  // namespace host
