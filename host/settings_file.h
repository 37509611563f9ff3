// A program's remembered settings: a small text file in the user's configuration folder, one
// `key=value` a line, such as the window's `look=sharp`. The folder is the XDG one:
// $XDG_CONFIG_HOME/PROGRAM/settings, or ~/.config/PROGRAM/settings where that is not set (an
// XDG_CONFIG_HOME that is not an absolute path is ignored, as the XDG rules say); on Windows
// %APPDATA%\PROGRAM\settings. Settings are a convenience: a file that cannot be read is no
// settings, and one that cannot be written is said once by the caller, never an error of the show.
// Only a regular file of at most kLargestSettings bytes is read: a FIFO is opened without waiting
// and left alone, a device or a larger file is not read at all. A file that is there but not read
// is never replaced, so a choice cannot be remembered over it. A symbolic link is written
// through: the file it leads to is replaced, and the link stays.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The settings file of `program` for these values of XDG_CONFIG_HOME and HOME (or APPDATA on
// Windows, as `home`), in UTF-8; nothing when neither names a folder.
std::optional<std::filesystem::path> SettingsPathFor(std::string_view program, const char* configHome,
                                                     const char* home);
// The same from the process's environment.
std::optional<std::filesystem::path> SettingsPath(std::string_view program);

inline constexpr std::size_t kLargestSettings = 64 * 1024;

// What reading the file found: its lines, or why they were not read.
struct SettingsText {
  std::vector<std::string> lines;
  // The file is there but was not read (not a regular file, too large, not readable): a sentence
  // naming the file and the reason. No file at all is no settings, and no problem.
  std::optional<std::string> skipped;
  // The value of the last line `key=...`, without spaces around it.
  std::optional<std::string> Get(std::string_view key) const;
};

class SettingsFile {
 public:
  explicit SettingsFile(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}

  const std::optional<std::filesystem::path>& Path() const { return file_; }
  SettingsText Read() const;
  // The value of the last line `key=...`, without spaces around it.
  std::optional<std::string> Get(std::string_view key) const;
  // Writes `key=value` in place of the key's lines, keeping every other line, through a new file
  // renamed over the old one (the one a symbolic link leads to), making the folders on the way.
  // A file that is there but was not read is not replaced. Returns what went wrong, if anything.
  std::optional<std::string> Set(std::string_view key, std::string_view value) const;

 private:
  std::optional<std::filesystem::path> file_;
};

}  // namespace host
