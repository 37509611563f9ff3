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
#include <string_view>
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

// A libretro core's data files, for a core that frontends load from where it was installed, from
// a copy in a temporary folder (RetroArch's second instance) or through a link (beside a
// descriptor or an add-on's manifest): in the frontend's system folder (`systemFolder`, where the
// frontend has one) and its boh-intro folder, the content's own folder (`contentFolder`, where the
// content came with a path), beside the core as it was loaded and the data folders of the layouts
// a core is installed in from there (share/boh-intro beside the lib/ one, two or three folders
// up), the same for the core's real file with links resolved, and last the data folders the
// build was configured to install to and that the Debian package installs to (absolute paths).
// On Windows: the system folders, the content's and the core's folder only.
DataFileSearch LookForCoreDataFile(const std::string& name, const std::optional<std::filesystem::path>& systemFolder,
                                   const std::optional<std::filesystem::path>& contentFolder = std::nullopt);

// For standard error when no folder holds the file: the folders, in one line.
std::string DataFileMissingLine(const DataFileSearch& search);
// For a log when one did: the folder and those looked in before it, in one line.
std::string DataFileFoundLine(const DataFileSearch& search);

// For a program's --help: where LookForDataFile looks for `what` ("The picture boh_j.dat"), and
// where to read on (the manual page `manualPage` on Linux, README.txt beside the program on
// Windows), in lines of at most 80 columns.
std::string DataFileHelp(std::string_view what, std::string_view manualPage);

}  // namespace host
