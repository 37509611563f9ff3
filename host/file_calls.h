// The system's own calls on files, by path and by descriptor, that the portable files of host/
// are written on: the DOS file service's files, the settings file, new files and staged files.
// Each system has its side in file_calls_<system>.cpp. Paths are std::filesystem paths, whose
// characters are wchar_t on Windows; every call that fails sets errno.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace host {

enum class FileKind : std::uint8_t { kRegular, kFolder, kFifo, kCharacterDevice, kBlockDevice, kSocket, kOther };

struct FileStatus {
  FileKind kind = FileKind::kOther;
  std::int64_t size = 0;
};

// 0, or -1 with errno set. Links are followed.
int StatusOfPath(const std::filesystem::path& file, FileStatus& status);
int StatusOfDescriptor(int descriptor, FileStatus& status);

// A descriptor for reading bytes, not inherited by child processes, whose open does not wait (a
// FIFO without a writer would hold it for ever); -1 with errno set.
int OpenForReading(const std::filesystem::path& file);
// Made for writing only if the name is free, not inherited, with the permissions a plain open
// gives (0666 less the umask on Linux); -1 with errno set (EEXIST when the name is taken).
int CreateExclusive(const std::filesystem::path& file);
// Up to `count` bytes into `into`: how many, 0 at the end, -1 with errno set.
long long ReadSome(int descriptor, char* into, std::size_t count);
void CloseDescriptor(int descriptor);
// A stream over a descriptor it then owns, in fopen's `mode`; nullptr with errno set.
std::FILE* StreamOf(int descriptor, const char* mode);

// A stream that writes bytes to `file`, made or emptied; nullptr with errno set.
std::FILE* OpenForWriting(const std::filesystem::path& file);
void RemoveFile(const std::filesystem::path& file);
// Gives `from` the name `to`, replacing a file there; 0, or -1 with errno set.
int RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);
int ProcessId();

// Whether renaming a file over `file`, a regular file, would be refused though its folder takes
// files: in a folder with the sticky bit (/tmp) only the file's owner, the folder's or root may
// replace it. Never on a system without that bit.
bool NotOursToReplace(const std::filesystem::path& file);

// Positions and sizes in 64 bits, on every system (Windows' long has 32).
int SeekTo(std::FILE* stream, std::int64_t position, int whence);
std::int64_t PositionOf(std::FILE* stream);

}  // namespace host
