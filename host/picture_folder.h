// Where the show's picture, and any other data file of the programs (the capture tool's VGA
// font), is looked for. On the PC the picture lay in the folder the program was started from,
// and that folder still comes first; an installed program also finds its files beside itself and
// in its installation's data folder, so it plays when started from a menu or from any folder.
// The show itself still opens the bare name: the front end points the machine's current
// directory at the folder found, and leaves the process's own current folder alone (the
// capture's output folder and the window's screenshots are relative to it).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct DataFileSearch {
  std::string name;                            // the file's name
  std::vector<std::filesystem::path> folders;  // in the order looked in
  std::optional<std::filesystem::path> found;  // the first of them that holds the file
};

// Looks in the current folder, the program's folder (argv0 is its name when the system cannot
// say), the data folder beside it in the installed layout (../share/boh-intro from bin/) and the
// data folder the build was configured to install to. On Windows: the current folder and the
// program's folder only.
DataFileSearch LookForDataFile(const std::string& name, const char* argv0);

// A libretro core's data files: in the frontend's system folder (`systemFolder`, where the
// frontend has one) and its boh-intro folder, beside the core, and in the data folder of the
// installed layout (../../../share/boh-intro from lib/<multiarch>/libretro/) and the one the build
// was configured to install to. On Windows: the system folders and the core's folder only.
DataFileSearch LookForCoreDataFile(const std::string& name, const std::optional<std::filesystem::path>& systemFolder);

// For standard error when no folder holds the file: the folders, in one line.
std::string DataFileMissingLine(const DataFileSearch& search);

}  // namespace host
