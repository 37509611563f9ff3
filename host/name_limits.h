// The longest names the system takes (name_limits_<system>.cpp), found before anything is made.
#pragma once

#include <cstddef>
#include <filesystem>

namespace host {

// Whether the system can hold no name of a file in `folder` whose own name is `longestName`
// bytes: a part of the folder's name longer than a file system takes, or the whole too long for
// one call. Never on Windows, whose calls take long paths and which says "not found" for a part
// that is too long when the file is opened.
bool FolderNameTooLong(const std::filesystem::path& folder, std::size_t longestName);

}  // namespace host
