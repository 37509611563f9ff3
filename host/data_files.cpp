/*
 * Searches an ordered list of folders for a file and describes the outcome in one line of text.
 * The list is built first, from the current and program folders or from those a libretro frontend
 * gives, followed by the system's installed ones; blanks and repeats are then removed. The search
 * stops at the first folder that has the name. Its result keeps the whole list beside the folder
 * found, and the message functions work from that alone.
 */
#include "host/data_files.h"

#include <algorithm>
#include <system_error>

#include "host/data_files_system.h"
#include "host/program_file.h"
#include "host/utf8_names.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Each folder once, in the order given.
std::vector<fs::path> Distinct(const std::vector<fs::path>& candidates) {
  std::vector<fs::path> folders;
  for (const fs::path& folder : candidates) {
    // An empty path stands for a folder that isn't there, so the callers can list optional folders
    // without testing each.
    if (folder.empty()) continue;
    // Compared by spelling, without touching the disk: /usr/bin/../share/x and /usr/share/x are
    // one folder, while a link and its target stay two.
    const fs::path normal = folder.lexically_normal();
    if (std::find(folders.begin(), folders.end(), normal) == folders.end()) folders.push_back(normal);
  }
  return folders;
}

std::vector<fs::path> DataFolders(const fs::path& programFile) {
  std::error_code ec;
  fs::path current = fs::current_path(ec);
  // The current folder can't be named, for instance after it was deleted; "." keeps its place at
  // the head of the list.
  if (ec) current = ".";
  const fs::path programFolder = programFile.parent_path();
  std::vector<fs::path> candidates{current, programFolder};
  for (fs::path& folder : InstalledDataFolders(programFolder)) candidates.push_back(std::move(folder));
  return Distinct(candidates);
}

std::vector<fs::path> CoreDataFolders(const std::optional<fs::path>& systemFolder,
                                      const std::optional<fs::path>& contentFolder) {
  const fs::path system = systemFolder.value_or(fs::path());
  // Joined to an empty path, the name alone would be a relative folder, looked up under the
  // process's current one.
  const fs::path ownSystem = system.empty() ? fs::path() : system / "boh-intro";
  std::vector<fs::path> candidates{system, ownSystem, contentFolder.value_or(fs::path())};
  for (fs::path& folder : CoreInstalledDataFolders(LibraryFile())) candidates.push_back(std::move(folder));
  return Distinct(candidates);
}

DataFileSearch LookIn(const std::string& name, std::vector<fs::path> folders) {
  DataFileSearch search{name, std::move(folders), std::nullopt};
  // Walks the result's own list, since the parameter has been moved from.
  for (const fs::path& folder : search.folders) {
    std::error_code ec;
    // With an error code, a folder that can't be examined counts as not holding the file instead
    // of throwing.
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
    // Ends the list at the folder that had the file: for folders A, B, C with the file in B, the
    // line names A and B.
    if (search.folders[i] == *search.found) break;
  }
  return line + ")";
}

}  // namespace host
