/*
 * Carries out the host's file calls on POSIX, handing them to the system and leaving errno as the
 * failing call set it. Status by path and by descriptor goes through one mapping from mode bits to
 * kind, so a look before an open and a check after it can be compared. The sticky-bit test is the
 * one that weighs several answers together.
 */
#include "host/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host {

namespace {

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kFolder;
  if (S_ISFIFO(mode)) return FileKind::kFifo;
  if (S_ISCHR(mode)) return FileKind::kCharacterDevice;
  if (S_ISBLK(mode)) return FileKind::kBlockDevice;
  if (S_ISSOCK(mode)) return FileKind::kSocket;
  return FileKind::kOther;
}

FileStatus StatusFrom(const struct stat& info) {
  return {KindOf(info.st_mode), static_cast<std::int64_t>(info.st_size)};
}

}  // namespace

int StatusOfPath(const std::filesystem::path& file, FileStatus& status) {
  struct stat info {};
  // On failure the caller's status is left as it was.
  if (::stat(file.c_str(), &info) != 0) return -1;
  status = StatusFrom(info);
  return 0;
}

int StatusOfDescriptor(int descriptor, FileStatus& status) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) return -1;
  status = StatusFrom(info);
  return 0;
}

int OpenForReading(const std::filesystem::path& file) {
  // O_NONBLOCK lets a FIFO without a writer open at once. O_CLOEXEC is set in the open itself, so
  // no other thread can start a program in between that inherits the descriptor.
  return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

int CreateExclusive(const std::filesystem::path& file) {
  // O_EXCL makes the test for the name and its creation one step; a link by that name counts as
  // taken, even one leading nowhere.
  return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// Fewer bytes than asked for need not mean the end; only 0 does.
long long ReadSome(int descriptor, char* into, std::size_t count) { return ::read(descriptor, into, count); }

void CloseDescriptor(int descriptor) { ::close(descriptor); }

// On failure the descriptor stays open and remains the caller's to close.
std::FILE* StreamOf(int descriptor, const char* mode) { return ::fdopen(descriptor, mode); }

std::FILE* OpenForWriting(const std::filesystem::path& file) { return std::fopen(file.c_str(), "wb"); }

void RemoveFile(const std::filesystem::path& file) { ::unlink(file.c_str()); }

int RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The name passes over in one step, so others see the old file or the new one; both paths must
  // be on the same file system.
  return ::rename(from.c_str(), to.c_str());
}

int ProcessId() { return ::getpid(); }

bool NotOursToReplace(const std::filesystem::path& file) {
  struct stat info {};
  struct stat folder {};
  // A bare name has an empty parent, which stat would refuse.
  const std::filesystem::path parent = file.has_parent_path() ? file.parent_path() : ".";
  // When either can't be examined the answer is false, and the rename itself is left to report the
  // error.
  if (::stat(file.c_str(), &info) != 0 || ::stat(parent.c_str(), &folder) != 0) return false;
  if ((folder.st_mode & S_ISVTX) == 0) return false;
  const uid_t me = ::geteuid();
  // In a sticky folder owned by root, user 1000 gets true for a file of user 1001 and false for
  // its own.
  return me != 0 && info.st_uid != me && folder.st_uid != me;
}

int SeekTo(std::FILE* stream, std::int64_t position, int whence) { return ::fseeko(stream, position, whence); }

std::int64_t PositionOf(std::FILE* stream) { return ::ftello(stream); }

}  // namespace host
