#include "frontends/capture/output_file.h"

#include <cerrno>
#include <cstring>

namespace capture {

WriteFailure::WriteFailure(const std::string& file, int error)
    : std::runtime_error("cannot write " + file + ": " + std::strerror(error)) {}

OutputFile::OutputFile(std::filesystem::path file) : file_(std::move(file)) {
  stream_ = std::fopen(file_.c_str(), "wb");
  if (stream_ == nullptr) throw WriteFailure(file_.string(), errno);
}

OutputFile::~OutputFile() {
  if (stream_ != nullptr) std::fclose(stream_);
}

void OutputFile::Write(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    failed_ = true;
    throw WriteFailure(file_.string(), errno);
  }
}

// Most of a small file stays in the buffer until here, so this is where a full disk shows.
void OutputFile::Close() {
  std::FILE* stream = stream_;
  stream_ = nullptr;
  if (std::fclose(stream) != 0 && !failed_) throw WriteFailure(file_.string(), errno);
}

void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  OutputFile out(file);
  out.Write(bytes);
  out.Close();
}

}  // namespace capture
