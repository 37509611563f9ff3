// The files the capture tool writes, every write checked up to and including the close, so a
// full disk or a broken device is reported under the name of the file it hit.
//
// A file is complete under its final name or not there at all: it is written under a short
// temporary name of its own in the destination's folder, made exclusively (so it is never a
// file someone else has), and renamed into place only after a checked close. A file given up on
// is removed. A final name that is a symbolic link is followed, and the file it leads to is the
// one replaced, or made if it is not there yet (as a shell's > does); the link stays. A final
// name that is a device or a FIFO (/dev/stdout, a pipe) is a stream, not a file, and is written
// directly.
#pragma once

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace capture {

// A file the tool could not write: "cannot write FILE: REASON", FILE as ShownName gives it.
// kNotOursToReplace stands for the reason a sticky folder gives.
struct WriteFailure : std::runtime_error {
  WriteFailure(const std::string& file, int error);
  int error = 0;  // errno's value
};

class OutputFile {
 public:
  // Makes the temporary file (or opens the stream); throws WriteFailure naming `file`.
  explicit OutputFile(std::filesystem::path file);
  // Without a Close that succeeded, the temporary file is removed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view bytes);
  // Closes, checked, and gives the file its final name. After a failed Write the failure has
  // been told: the close only lets go of the file and removes it.
  void Close();

  // The name the bytes go to until Close, for a library that opens files by name (FFmpeg): it
  // may open and write this file, and must have closed it before Close.
  const std::filesystem::path& WritingPath() const { return writing_; }
  const std::filesystem::path& FinalPath() const { return file_; }

 private:
  void Discard();

  std::filesystem::path file_;     // the final name, as given
  std::filesystem::path target_;   // the file the rename replaces: `file_`, or where its link leads
  std::filesystem::path writing_;  // the temporary name, or `file_` itself for a stream
  std::FILE* stream_ = nullptr;
  bool staged_ = false;  // written under a temporary name
  bool failed_ = false;
};

// Writes `bytes` as the whole of `file`.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

// The file `file` names: itself as given, or, when it is a symbolic link, where its links lead
// (to a file that may not be there yet).
std::filesystem::path WhereNameLeads(const std::filesystem::path& file);

// The errno value that stands for a file this process may not replace: another user's, in a
// folder of yet another with the sticky bit (/tmp), where only a file's owner may replace it.
inline constexpr int kNotOursToReplace = EPERM;

// What would stop `file` from being written there, found before anything is written: a name
// the system cannot hold (ENAMETOOLONG), a folder in its place (EISDIR), a link that leads into
// no folder (ENOENT), a file not ours to replace (kNotOursToReplace); 0 when none.
int ProblemWithName(const std::filesystem::path& file);

// Whether a file can be made in `folder`: a temporary one is made and removed. Throws
// WriteFailure naming the folder.
void CheckFolderTakesFiles(const std::filesystem::path& folder);

}  // namespace capture
