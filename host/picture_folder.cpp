#include "host/picture_folder.h"

#include <algorithm>
#include <initializer_list>
#include <system_error>

#include "host/program_file.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// INTRO_DATA_DIR and INTRO_DATA_DIR_FROM_BIN come from the build's install layout: the data
// folder, and the same folder seen from the programs' folder, so that a tree installed under
// another prefix or unpacked from the package somewhere still finds its own files.
std::vector<fs::path> DataFolders(const fs::path& programFile) {
  std::error_code ec;
  fs::path current = fs::current_path(ec);
  if (ec) current = ".";
  const fs::path programFolder = programFile.parent_path();
  std::vector<fs::path> folders;
#ifdef _WIN32
  // A Windows program is unpacked or installed into one folder with its data: no data folder of
  // the system's to look in.
  const std::initializer_list<fs::path> candidates{current, programFolder};
#else
  const std::initializer_list<fs::path> candidates{current, programFolder, programFolder / INTRO_DATA_DIR_FROM_BIN,
                                                   fs::path(INTRO_DATA_DIR)};
#endif
  for (const fs::path& folder : candidates) {
    const fs::path normal = folder.lexically_normal();
    if (std::find(folders.begin(), folders.end(), normal) == folders.end()) folders.push_back(normal);
  }
  return folders;
}

}  // namespace

DataFileSearch LookForDataFile(const std::string& name, const char* argv0) {
  DataFileSearch search{name, DataFolders(ProgramFile(argv0)), std::nullopt};
  for (const fs::path& folder : search.folders) {
    std::error_code ec;
    if (fs::exists(folder / name, ec)) {
      search.found = folder;
      break;
    }
  }
  return search;
}

std::string DataFileMissingLine(const DataFileSearch& search) {
  std::string line = search.name + " is in none of the folders looked in:";
  for (std::size_t i = 0; i < search.folders.size(); ++i) {
    line += (i == 0 ? " " : ", ") + search.folders[i].string();
  }
  return line;
}

}  // namespace host
