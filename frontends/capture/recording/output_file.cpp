#include "frontends/capture/recording/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

namespace capture {

namespace {

// ".boh-PID-N": short whatever the length of the final name, made with O_EXCL so that it is
// this process's own, and hidden from a listing of the folder while it is being written. Its
// permissions are those a plain open gives (0666 less the umask).
int MakeTemporary(const std::filesystem::path& folder, std::filesystem::path& made) {
  static std::atomic<unsigned> next{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path name = folder / (".boh-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      made = name;
      return descriptor;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;  // errno is EEXIST
}

}  // namespace

WriteFailure::WriteFailure(const std::string& file, int error)
    : std::runtime_error("cannot write " + file + ": " + std::strerror(error)), error(error) {}

int ProblemWithName(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return errno == ENAMETOOLONG ? ENAMETOOLONG : 0;
  return S_ISDIR(info.st_mode) ? EISDIR : 0;
}

void CheckFolderTakesFiles(const std::filesystem::path& folder) {
  std::filesystem::path made;
  const int descriptor = MakeTemporary(folder, made);
  if (descriptor < 0) throw WriteFailure(folder.string(), errno);
  ::close(descriptor);
  ::unlink(made.c_str());
}

OutputFile::OutputFile(std::filesystem::path file) : file_(std::move(file)), target_(file_), writing_(file_) {
  struct stat info {};
  const bool exists = ::stat(file_.c_str(), &info) == 0;
  if (!exists && errno == ENAMETOOLONG) throw WriteFailure(file_.string(), ENAMETOOLONG);
  if (exists && !S_ISREG(info.st_mode)) {
    if (S_ISDIR(info.st_mode)) throw WriteFailure(file_.string(), EISDIR);
    stream_ = std::fopen(file_.c_str(), "wb");
    if (stream_ == nullptr) throw WriteFailure(file_.string(), errno);
    return;
  }
  std::error_code error;
  if (std::filesystem::is_symlink(file_, error)) {
    const std::filesystem::path leadsTo = std::filesystem::weakly_canonical(file_, error);
    if (!error) target_ = leadsTo;
  }
  const int descriptor = MakeTemporary(target_.parent_path(), writing_);
  if (descriptor < 0) throw WriteFailure(file_.string(), errno);
  staged_ = true;
  stream_ = ::fdopen(descriptor, "wb");
  if (stream_ == nullptr) {
    const int reason = errno;
    ::close(descriptor);
    Discard();
    throw WriteFailure(file_.string(), reason);
  }
}

OutputFile::~OutputFile() {
  if (stream_ != nullptr) std::fclose(stream_);
  Discard();
}

void OutputFile::Discard() {
  if (staged_) ::unlink(writing_.c_str());
  staged_ = false;
}

void OutputFile::Write(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    failed_ = true;
    throw WriteFailure(file_.string(), errno);
  }
}

// Most of a small file stays in the buffer until here, so this is where a full disk shows.
void OutputFile::Close() {
  const bool closed = std::fclose(std::exchange(stream_, nullptr)) == 0;
  const int reason = errno;
  if (failed_ || !closed) {
    Discard();
    if (!failed_) throw WriteFailure(file_.string(), reason);
    return;
  }
  if (staged_ && ::rename(writing_.c_str(), target_.c_str()) != 0) {
    const int renameReason = errno;
    Discard();
    throw WriteFailure(file_.string(), renameReason);
  }
  staged_ = false;
}

void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  OutputFile out(file);
  out.Write(bytes);
  out.Close();
}

}  // namespace capture
