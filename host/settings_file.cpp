#include "host/settings_file.h"

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

namespace host {

namespace {

constexpr const char* kFileName = "settings";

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

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::optional<std::filesystem::path> SettingsPathFor(std::string_view program, const char* configHome,
                                                     const char* home) {
  const std::filesystem::path config = configHome != nullptr ? configHome : "";
  if (config.is_absolute()) return config / program / kFileName;
  const std::filesystem::path user = home != nullptr ? home : "";
  if (!user.is_absolute()) return std::nullopt;
#ifdef _WIN32
  return user / program / kFileName;
#else
  return user / ".config" / program / kFileName;
#endif
}

std::optional<std::filesystem::path> SettingsPath(std::string_view program) {
#ifdef _WIN32
  return SettingsPathFor(program, std::getenv("XDG_CONFIG_HOME"), std::getenv("APPDATA"));
#else
  return SettingsPathFor(program, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
#endif
}

std::optional<std::string> SettingsFile::Get(std::string_view key) const {
  if (!file_) return std::nullopt;
  std::optional<std::string> value;
  for (const std::string& line : Lines(*file_)) {
    if (KeyOf(line) == key) value = std::string(Trimmed(std::string_view(line).substr(line.find('=') + 1)));
  }
  return value;
}

std::optional<std::string> SettingsFile::Set(std::string_view key, std::string_view value) const {
  if (!file_) return "no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";
  std::error_code error;
  std::filesystem::create_directories(file_->parent_path(), error);
  if (error) return "cannot make " + file_->parent_path().string() + ": " + error.message();
  std::vector<std::string> lines;
  for (std::string& line : Lines(*file_)) {
    if (KeyOf(line) != key) lines.push_back(std::move(line));
  }
  lines.push_back(std::string(key) + "=" + std::string(value));
  std::filesystem::path fresh = *file_;
  fresh += ".new";
  {
    std::ofstream out(fresh, std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    out.close();
    if (!out) {
      std::filesystem::remove(fresh, error);
      return "cannot write " + fresh.string();
    }
  }
  std::filesystem::rename(fresh, *file_, error);
  if (error) {
    std::filesystem::remove(fresh, error);
    return "cannot write " + file_->string();
  }
  return std::nullopt;
}

}  // namespace host
