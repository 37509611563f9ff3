// A file that is complete under its final name or not there at all: it is written under a short
// temporary name of its own in the destination's folder, made exclusively (so it is never a file
// someone else has), and moved into place only after a checked close. A file given up on is
// removed. A final name that is a symbolic link is followed, and the file it leads to is the one
// replaced, or made if it is not there yet (as a shell's > does); the link stays, and links
// that lead round in a loop are refused (ELOOP), as a shell's > refuses them. A final name
// that is a device or a FIFO (/dev/stdout, a pipe) is a stream, not a file, and is written
// directly.
//
// What fails returns false with errno set, for the program to tell under a name of its choosing.
#pragma once

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace host {

class StagedFile {
 public:
  StagedFile() = default;
  // Without a Close that succeeded, the temporary file is removed.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Makes the temporary file for `file` (or opens the stream). Once only.
  bool Open(std::filesystem::path file);
  bool Write(std::string_view bytes);
  // Closes, checked, and gives the file its final name; a file that fails either is removed.
  bool Close();
  // Lets go of the file without giving it its name, and removes it.
  void Discard();

  // The name the bytes go to until Close, for a library that opens files by name (FFmpeg): it
  // may open and write this file, and must have closed it before Close.
  const std::filesystem::path& WritingPath() const { return writing_; }
  const std::filesystem::path& FinalPath() const { return file_; }

 private:
  void RemoveTemporary();

  std::filesystem::path file_;     // the final name, as given
  std::filesystem::path target_;   // the file the move replaces: `file_`, or where its link leads
  std::filesystem::path writing_;  // the temporary name, or `file_` itself for a stream
  std::FILE* stream_ = nullptr;
  bool staged_ = false;  // written under a temporary name
};

// The file `file` names: itself as given, or, when it is a symbolic link, where its links lead
// (to a file that may not be there yet).
std::filesystem::path WhereNameLeads(const std::filesystem::path& file);

// The errno value that stands for a file this process may not replace: another user's, in a
// folder of yet another with the sticky bit (/tmp), where only a file's owner may replace it.
inline constexpr int kNotOursToReplace = EPERM;

// What would stop `file` from being written there, found before anything is written: a name
// the system cannot hold (ENAMETOOLONG), links that lead round in a loop (ELOOP), a folder in
// its place (EISDIR), a link that leads into no folder (ENOENT), a file not ours to replace
// (kNotOursToReplace); 0 when none.
int ProblemWithName(const std::filesystem::path& file);

// Whether a file can be made in `folder`: a temporary one is made and removed.
bool FolderTakesFiles(const std::filesystem::path& folder);

}  // namespace host
