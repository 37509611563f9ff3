#include "host/data_files_system.h"

#include <string>

#include "host/data_files.h"

namespace host {

std::vector<std::filesystem::path> InstalledDataFolders(const std::filesystem::path&) { return {}; }

std::vector<std::filesystem::path> CoreInstalledDataFolders(const std::filesystem::path& coreFile) {
  return {coreFile.parent_path()};
}

// The manual pages are not in the zip: its README.txt says the same.
std::string DataFileHelp(std::string_view what, std::string_view) {
  return std::string(what) + " is looked for in the current folder, then beside the program.\n" +
         "See README.txt beside the program.\n";
}

}  // namespace host
