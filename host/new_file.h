// A file made for writing only if no file of that name is there yet, so that nothing someone
// else has is ever overwritten: the capture tool's temporary files and the window's screenshots.
#pragma once

#include <cstdio>
#include <filesystem>

namespace host {

// Opened for writing bytes, not inherited by child processes, with the permissions a plain
// open gives; nullptr with errno set (EEXIST when the name is taken) when it cannot be made.
std::FILE* CreateNewFile(const std::filesystem::path& file);

}  // namespace host
