// The files the capture tool writes, every write checked up to and including the close, so a
// full disk or a broken device is reported under the name of the file it hit. Each is complete
// under its final name or not there at all (host/staged_file.h).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/staged_file.h"

namespace capture {

// A file the tool could not write: "cannot write FILE: REASON", FILE as ShownName gives it.
// host::kNotOursToReplace stands for the reason a sticky folder gives.
struct WriteFailure : std::runtime_error {
  WriteFailure(const std::string& file, int errnoValue);
  int error = 0;  // errno's value
};

class OutputFile {
 public:
  // Makes the temporary file (or opens the stream); throws WriteFailure naming `file`.
  explicit OutputFile(std::filesystem::path file);
  // Without a Close that succeeded, the temporary file is removed.
  ~OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view bytes);
  // Closes, checked, and gives the file its final name. After a failed Write the failure has
  // been told: the close only lets go of the file and removes it.
  void Close();

  // The name the bytes go to until Close, for a library that opens files by name (FFmpeg): it
  // may open and write this file, and must have closed it before Close.
  const std::filesystem::path& WritingPath() const { return file_.WritingPath(); }
  const std::filesystem::path& FinalPath() const { return file_.FinalPath(); }

 private:
  [[noreturn]] void Fail() const;

  host::StagedFile file_;
  bool failed_ = false;
};

// Writes `bytes` as the whole of `file`.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

// Whether a file can be made in `folder`. Throws WriteFailure naming the folder.
void CheckFolderTakesFiles(const std::filesystem::path& folder);

}  // namespace capture
