/*
 * Refuses no folder, whatever the length of its name.
 */
#include "host/name_limits.h"

namespace host {

bool FolderNameTooLong(const std::filesystem::path&, std::size_t) { return false; }

}  // namespace host
