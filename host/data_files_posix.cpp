#include "host/data_files_system.h"

#include <string>
#include <system_error>

#include "host/data_files.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// A core's folder, then the data folders an installed tree has from there: lib/libretro and
// lib/<multiarch>/libretro under a prefix, and the build's own layout.
void AddCoreFolder(std::vector<fs::path>& folders, const fs::path& coreFolder) {
  if (coreFolder.empty()) return;
  for (const fs::path& folder : {coreFolder, coreFolder / "../share/boh-intro", coreFolder / "../../share/boh-intro",
                                 coreFolder / "../../../share/boh-intro", coreFolder / INTRO_DATA_DIR_FROM_LIBRETRO}) {
    folders.push_back(folder);
  }
}

}  // namespace

// INTRO_DATA_DIR, INTRO_DATA_DIR_FROM_BIN and INTRO_DATA_DIR_FROM_LIBRETRO come from the build's
// install layout: the data folder, and the same folder seen from the programs' folder and from
// the core's, so that a tree installed under another prefix or unpacked from the package
// somewhere still finds its own files. INTRO_PACKAGE_DATA_DIR is the data folder of the Debian
// package, which installs under its own prefix whatever the build was configured for.
std::vector<fs::path> InstalledDataFolders(const fs::path& programFolder) {
  return {programFolder / INTRO_DATA_DIR_FROM_BIN, fs::path(INTRO_DATA_DIR)};
}

std::vector<fs::path> CoreInstalledDataFolders(const fs::path& coreFile) {
  std::vector<fs::path> folders;
  AddCoreFolder(folders, coreFile.parent_path());
  // The core's own file where it was loaded through a link.
  std::error_code ec;
  const fs::path real = coreFile.empty() ? fs::path() : fs::canonical(coreFile, ec);
  if (!ec) AddCoreFolder(folders, real.parent_path());
  folders.emplace_back(INTRO_DATA_DIR);
  folders.emplace_back(INTRO_PACKAGE_DATA_DIR);
  return folders;
}

std::string DataFileHelp(std::string_view what, std::string_view manualPage) {
  return std::string(what) + " is looked for in the current folder, beside the program, then in\n" +
         "the installed data folder. See " + std::string(manualPage) + ".\n";
}

}  // namespace host
