#include "host/picture_folder.h"

#include <algorithm>
#include <initializer_list>
#include <system_error>

#include "host/program_file.h"
#include "host/utf8_names.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Each folder once, in the order given.
std::vector<fs::path> Distinct(std::initializer_list<fs::path> candidates) {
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
// somewhere still finds its own files.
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

std::vector<fs::path> CoreDataFolders(const std::optional<fs::path>& systemFolder) {
  const fs::path system = systemFolder.value_or(fs::path());
  const fs::path ownSystem = system.empty() ? fs::path() : system / "boh-intro";
  const fs::path coreFolder = LibraryFile().parent_path();
#ifdef _WIN32
  return Distinct({system, ownSystem, coreFolder});
#else
  const fs::path installed = coreFolder.empty() ? fs::path() : coreFolder / INTRO_DATA_DIR_FROM_LIBRETRO;
  return Distinct({system, ownSystem, coreFolder, installed, fs::path(INTRO_DATA_DIR)});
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

DataFileSearch LookForCoreDataFile(const std::string& name, const std::optional<fs::path>& systemFolder) {
  return LookIn(name, CoreDataFolders(systemFolder));
}

std::string DataFileMissingLine(const DataFileSearch& search) {
  std::string line = search.name + " is in none of the folders looked in:";
  for (std::size_t i = 0; i < search.folders.size(); ++i) {
    line += (i == 0 ? " " : ", ") + Utf8Name(search.folders[i]);
  }
  return line;
}

}  // namespace host
