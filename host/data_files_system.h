// What the portable part of data_files.h needs of each system (data_files_<system>.cpp): the
// folders an installed tree keeps its data in, after the ones every system looks in.
#pragma once

#include <filesystem>
#include <vector>

namespace host {

// A program's, after the current folder and its own: Linux's data folders of the installed
// layout; none on Windows, where a program is unpacked or installed into one folder with its data.
std::vector<std::filesystem::path> InstalledDataFolders(const std::filesystem::path& programFolder);

// A core's (`coreFile`, empty where the system cannot say), after the frontend's folders: the
// core's own folder, and on Linux the data folders of the layouts a core is installed in.
std::vector<std::filesystem::path> CoreInstalledDataFolders(const std::filesystem::path& coreFile);

}  // namespace host
