// The files the capture tool writes, every write checked up to and including the close, so a
// full disk or a broken device is reported under the name of the file it hit.
#pragma once

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace capture {

// A file the tool could not write: "cannot write FILE: REASON".
struct WriteFailure : std::runtime_error {
  WriteFailure(const std::string& file, int error);
};

class OutputFile {
 public:
  explicit OutputFile(std::filesystem::path file);
  ~OutputFile();  // closes without a word: call Close to learn whether the end arrived
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view bytes);
  // After a failed Write the failure has been told: the close only lets go of the file.
  void Close();

 private:
  std::filesystem::path file_;
  std::FILE* stream_ = nullptr;
  bool failed_ = false;
};

// Writes `bytes` as the whole of `file`.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace capture
