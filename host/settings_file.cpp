#include "host/settings_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "host/file_calls.h"
#include "host/new_file.h"
#include "host/settings_folder.h"
#include "host/utf8_names.h"

namespace host {

namespace {

constexpr const char* kFileName = "settings";
// Links followed before the name is taken for a loop, as Linux's own limit.
constexpr int kMostLinks = 40;

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The key of a `key=value` line, or nothing for a line of another shape.
std::optional<std::string_view> KeyOf(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Trimmed(line.substr(0, equals));
}

std::string Reason(int error) { return std::generic_category().message(error); }

std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

const char* KindOf(FileKind kind) {
  switch (kind) {
    case FileKind::kFifo:
      return "a FIFO";
    case FileKind::kFolder:
      return "a folder";
    case FileKind::kCharacterDevice:
      return "a character device";
    case FileKind::kBlockDevice:
      return "a block device";
    case FileKind::kSocket:
      return "a socket";
    case FileKind::kRegular:
    case FileKind::kOther:
      break;
  }
  return "not a regular file";
}

// The lines of a regular file of at most kLargestSettings bytes. Anything else is not read: a
// device such as /dev/zero never ends, and a file much larger than a few lines of settings is
// no settings file, only a cost at every start and every change of look.
SettingsText ReadText(const std::filesystem::path& file) {
  SettingsText text;
  // Windows opens no folder to look at it afterwards (it says "permission denied"): a folder is
  // told apart first, on every system alike.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    text.skipped = file.string() + " is a folder, not a regular file";
    return text;
  }
  const int descriptor = OpenForReading(file);
  if (descriptor < 0) {
    const int error = errno;
    if (error != ENOENT && error != ENOTDIR) text.skipped = file.string() + " cannot be read: " + Reason(error);
    return text;
  }
  FileStatus info{};
  if (StatusOfDescriptor(descriptor, info) != 0) {
    text.skipped = file.string() + " cannot be read: " + Reason(errno);
  } else if (info.kind != FileKind::kRegular) {
    text.skipped = file.string() + " is " + KindOf(info.kind) + ", not a regular file";
  } else if (info.size > static_cast<std::int64_t>(kLargestSettings)) {
    text.skipped = file.string() + " is larger than " + std::to_string(kLargestSettings) + " bytes";
  } else {
    // One byte more than the limit is asked for, in case the file has grown since the look.
    std::string bytes(kLargestSettings + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      const long long n = ReadSome(descriptor, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        text.skipped = file.string() + " cannot be read: " + Reason(errno);
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (!text.skipped && got > kLargestSettings) {
      text.skipped = file.string() + " is larger than " + std::to_string(kLargestSettings) + " bytes";
    }
    if (!text.skipped) text.lines = Split(std::string_view(bytes).substr(0, got));
  }
  CloseDescriptor(descriptor);
  return text;
}

// The file a name leads to through its symbolic links: the name itself when it is no link, and
// for a link that leads nowhere yet the name it leads to, made when written.
std::optional<std::filesystem::path> Target(std::filesystem::path file, std::error_code& error) {
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    const auto status = std::filesystem::symlink_status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
      error.clear();
      return file;
    }
    if (error) return std::nullopt;
    if (!std::filesystem::is_symlink(status)) return file;
    const auto next = std::filesystem::read_symlink(file, error);
    if (error) return std::nullopt;
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> SettingsPathFor(std::string_view program, const char* configHome,
                                                     const char* home) {
  const std::filesystem::path config = PathFromUtf8(configHome != nullptr ? configHome : "");
  if (config.is_absolute()) return config / program / kFileName;
  const std::filesystem::path user = PathFromUtf8(home != nullptr ? home : "");
  if (!user.is_absolute()) return std::nullopt;
  return ConfigurationFolderIn(user) / program / kFileName;
}

std::optional<std::filesystem::path> SettingsPath(std::string_view program) {
  const auto home = Utf8Environment(kUserFolderVariable);
  const auto configHome = Utf8Environment("XDG_CONFIG_HOME");
  return SettingsPathFor(program, configHome ? configHome->c_str() : nullptr, home ? home->c_str() : nullptr);
}

SettingsText SettingsFile::Read() const {
  if (!file_) return {};
  return ReadText(*file_);
}

std::optional<std::string> SettingsText::Get(std::string_view key) const {
  std::optional<std::string> value;
  for (const std::string& line : lines) {
    if (KeyOf(line) == key) value = std::string(Trimmed(std::string_view(line).substr(line.find('=') + 1)));
  }
  return value;
}

std::optional<std::string> SettingsFile::Get(std::string_view key) const { return Read().Get(key); }

std::optional<std::string> SettingsFile::Set(std::string_view key, std::string_view value) const {
  if (!file_) return "no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";
  std::error_code error;
  // Through a link, the file it leads to is replaced: renaming over the link itself would leave
  // a plain file in its place, and the file the link was kept for would no longer be written.
  const auto target = Target(*file_, error);
  if (!target) return "cannot follow the link " + file_->string() + ": " + error.message() + "; it is not replaced";
  std::filesystem::create_directories(target->parent_path(), error);
  if (error) return "cannot make " + target->parent_path().string() + ": " + error.message();
  SettingsText text = ReadText(*target);
  // Whatever is there and was not read would be lost: it stays as it is.
  if (text.skipped) return *text.skipped + "; it is not replaced";
  std::vector<std::string> lines;
  for (std::string& line : text.lines) {
    if (KeyOf(line) != key) lines.push_back(std::move(line));
  }
  lines.push_back(std::string(key) + "=" + std::string(value));
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 1;
  if (size > kLargestSettings) {
    return target->string() + " would be larger than " + std::to_string(kLargestSettings) +
           " bytes, and so not read; it is not replaced";
  }
  std::filesystem::path fresh = *target;
  fresh += ".new";
  // One left by a run that stopped half way is taken over; a new one is made, never followed.
  std::filesystem::remove(fresh, error);
  std::FILE* out = CreateNewFile(fresh);
  if (out == nullptr) return "cannot write " + fresh.string() + ": " + Reason(errno);
  bool written = true;
  for (const std::string& line : lines) {
    written = written && std::fputs(line.c_str(), out) >= 0 && std::fputc('\n', out) != EOF;
  }
  written = std::fclose(out) == 0 && written;
  if (!written) {
    std::filesystem::remove(fresh, error);
    return "cannot write " + fresh.string();
  }
  // The file keeps the permissions it had, say ones only its owner may read.
  const auto old = std::filesystem::status(*target, error);
  if (!error && std::filesystem::exists(old)) std::filesystem::permissions(fresh, old.permissions(), error);
  std::filesystem::rename(fresh, *target, error);
  if (error) {
    const std::string reason = error.message();
    std::filesystem::remove(fresh, error);
    return "cannot write " + target->string() + ": " + reason;
  }
  return std::nullopt;
}

}  // namespace host
