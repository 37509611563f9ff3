#include "host/data_files.h"

#include <algorithm>
#include <system_error>

#include "host/program_file.h"
#include "host/utf8_names.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Each folder once, in the order given.
std::vector<fs::path> Distinct(const std::vector<fs::path>& candidates) {
  std::vector<fs::path> folders;
  for (const fs::path& folder : candidates) {
    if (folder.empty()) continue;
    const fs::path normal = folder.lexically_normal();
    if (std::find(folders.begin(), folders.end(), normal) == folders.end()) folders.push_back(normal);
  }
  return folders;
}

// INTRO_DATA_DIR, INTRO_DATA_DIR_FROM_BIN and INTRO_DATA_DIR_FROM_LIBRETRO come from the build's
// install layout: the data folder, and the same folder seen from the programs' folder and from
// the core's, so that a tree installed under another prefix or unpacked from the package
// somewhere still finds its own files. INTRO_PACKAGE_DATA_DIR is the data folder of the Debian
// package, which installs under its own prefix whatever the build was configured for.
std::vector<fs::path> DataFolders(const fs::path& programFile) {
  std::error_code ec;
  fs::path current = fs::current_path(ec);
  if (ec) current = ".";
  const fs::path programFolder = programFile.parent_path();
#ifdef _WIN32
  // A Windows program is unpacked or installed into one folder with its data: no data folder of
  // the system's to look in.
  return Distinct({current, programFolder});
#else
  return Distinct({current, programFolder, programFolder / INTRO_DATA_DIR_FROM_BIN, fs::path(INTRO_DATA_DIR)});
#endif
}

#ifndef _WIN32
// A core's folder, then the data folders an installed tree has from there: lib/libretro and
// lib/<multiarch>/libretro under a prefix, and the build's own layout.
void AddCoreFolder(std::vector<fs::path>& folders, const fs::path& coreFolder) {
  if (coreFolder.empty()) return;
  for (const fs::path& folder : {coreFolder, coreFolder / "../share/boh-intro", coreFolder / "../../share/boh-intro",
                                 coreFolder / "../../../share/boh-intro", coreFolder / INTRO_DATA_DIR_FROM_LIBRETRO}) {
    folders.push_back(folder);
  }
}
#endif

std::vector<fs::path> CoreDataFolders(const std::optional<fs::path>& systemFolder,
                                      const std::optional<fs::path>& contentFolder) {
  const fs::path system = systemFolder.value_or(fs::path());
  const fs::path ownSystem = system.empty() ? fs::path() : system / "boh-intro";
  const fs::path content = contentFolder.value_or(fs::path());
  const fs::path core = LibraryFile();
#ifdef _WIN32
  return Distinct({system, ownSystem, content, core.parent_path()});
#else
  std::vector<fs::path> candidates{system, ownSystem, content};
  AddCoreFolder(candidates, core.parent_path());
  // The core's own file where it was loaded through a link.
  std::error_code ec;
  const fs::path real = core.empty() ? fs::path() : fs::canonical(core, ec);
  if (!ec) AddCoreFolder(candidates, real.parent_path());
  candidates.emplace_back(INTRO_DATA_DIR);
  candidates.emplace_back(INTRO_PACKAGE_DATA_DIR);
  return Distinct(candidates);
#endif
}

DataFileSearch LookIn(const std::string& name, std::vector<fs::path> folders) {
  DataFileSearch search{name, std::move(folders), std::nullopt};
  for (const fs::path& folder : search.folders) {
    std::error_code ec;
    if (fs::exists(folder / name, ec)) {
      search.found = folder;
      break;
    }
  }
  return search;
}

}  // namespace

DataFileSearch LookForDataFile(const std::string& name, const char* argv0) {
  return LookIn(name, DataFolders(ProgramFile(argv0)));
}

DataFileSearch LookForCoreDataFile(const std::string& name, const std::optional<fs::path>& systemFolder,
                                   const std::optional<fs::path>& contentFolder) {
  return LookIn(name, CoreDataFolders(systemFolder, contentFolder));
}

std::string DataFileMissingLine(const DataFileSearch& search) {
  std::string line = search.name + " is in none of the folders looked in:";
  for (std::size_t i = 0; i < search.folders.size(); ++i) {
    line += (i == 0 ? " " : ", ") + Utf8Name(search.folders[i]);
  }
  return line;
}

std::string DataFileFoundLine(const DataFileSearch& search) {
  if (!search.found) return DataFileMissingLine(search);
  std::string line = search.name + " found in " + Utf8Name(*search.found) + " (looked in";
  for (std::size_t i = 0; i < search.folders.size(); ++i) {
    line += (i == 0 ? " " : ", ") + Utf8Name(search.folders[i]);
    if (search.folders[i] == *search.found) break;
  }
  return line + ")";
}

}  // namespace host
