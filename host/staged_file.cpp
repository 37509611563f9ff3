#include "host/staged_file.h"

#include <atomic>
#include <string>
#include <system_error>
#include <utility>

#include "host/file_calls.h"
#include "host/new_file.h"

namespace host {

namespace {

// ".boh-PID-N": short whatever the length of the final name, made with O_EXCL so that it is
// this process's own, and hidden from a listing of the folder while it is being written. Its
// permissions are those a plain open gives (0666 less the umask).
std::FILE* MakeTemporary(const std::filesystem::path& folder, std::filesystem::path& made) {
  static std::atomic<unsigned> next{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path name = folder / (".boh-" + std::to_string(ProcessId()) + "-" + std::to_string(next++));
    if (std::FILE* stream = CreateNewFile(name)) {
      made = name;
      return stream;
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;  // errno is EEXIST
}

bool Fail(int error) {
  errno = error;
  return false;
}

}  // namespace

std::filesystem::path WhereNameLeads(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_symlink(file, error)) return file;
  std::filesystem::path leadsTo = file;
  // As many links as the system follows in one name (Linux's 40).
  for (int links = 0; links < 40 && std::filesystem::is_symlink(leadsTo, error); ++links) {
    const std::filesystem::path next = std::filesystem::read_symlink(leadsTo, error);
    if (error) break;
    leadsTo = next.is_absolute() ? next : leadsTo.parent_path() / next;
  }
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(leadsTo, error);
  return error ? leadsTo : resolved;
}

int ProblemWithName(const std::filesystem::path& file) {
  FileStatus info{};
  if (StatusOfPath(file, info) != 0) {
    const int reason = errno;
    if (reason == ENAMETOOLONG || reason == ELOOP) return reason;
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error)) return 0;
    // A link to a file not there yet: it is made where the link leads, in a folder that must be there.
    const std::filesystem::path leadsTo = WhereNameLeads(file);
    return std::filesystem::is_directory(leadsTo.has_parent_path() ? leadsTo.parent_path() : ".", error) ? 0 : ENOENT;
  }
  if (info.kind == FileKind::kFolder) return EISDIR;
  if (info.kind == FileKind::kRegular && NotOursToReplace(WhereNameLeads(file))) return kNotOursToReplace;
  return 0;
}

bool FolderTakesFiles(const std::filesystem::path& folder) {
  std::filesystem::path made;
  std::FILE* stream = MakeTemporary(folder, made);
  if (stream == nullptr) return false;
  std::fclose(stream);
  RemoveFile(made);
  return true;
}

bool StagedFile::Open(std::filesystem::path file) {
  file_ = std::move(file);
  target_ = file_;
  writing_ = file_;
  FileStatus info{};
  const bool exists = StatusOfPath(file_, info) == 0;
  // A loop of links leads to no file: a shell's > fails on it too, and so does this.
  if (!exists && (errno == ENAMETOOLONG || errno == ELOOP)) return false;
  if (exists && info.kind != FileKind::kRegular) {
    if (info.kind == FileKind::kFolder) return Fail(EISDIR);
    stream_ = OpenForWriting(file_);
    return stream_ != nullptr;
  }
  if (exists && NotOursToReplace(WhereNameLeads(file_))) return Fail(kNotOursToReplace);
  target_ = WhereNameLeads(file_);
  stream_ = MakeTemporary(target_.parent_path(), writing_);
  if (stream_ == nullptr) return false;
  staged_ = true;
  return true;
}

StagedFile::~StagedFile() { Discard(); }

void StagedFile::Discard() {
  if (stream_ != nullptr) std::fclose(std::exchange(stream_, nullptr));
  RemoveTemporary();
}

void StagedFile::RemoveTemporary() {
  if (staged_) RemoveFile(writing_);
  staged_ = false;
}

bool StagedFile::Write(std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size();
}

// Most of a small file stays in the buffer until here, so this is where a full disk shows.
bool StagedFile::Close() {
  if (std::fclose(std::exchange(stream_, nullptr)) != 0) {
    const int reason = errno;
    RemoveTemporary();
    return Fail(reason);
  }
  if (staged_ && RenameOver(writing_, target_) != 0) {
    const int reason = errno;
    RemoveTemporary();
    return Fail(reason);
  }
  staged_ = false;
  return true;
}

}  // namespace host
