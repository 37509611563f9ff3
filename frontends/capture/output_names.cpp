#include "frontends/capture/output_names.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "frontends/capture/dump_files.h"
#include "frontends/capture/recording/output_file.h"
#include "frontends/capture/recording/shown_name.h"
#include "host/name_limits.h"
#include "host/staged_file.h"
#include "host/utf8_names.h"

namespace capture {

namespace {

namespace fs = std::filesystem;

struct Output {
  std::string label;  // "--trace t.txt", "the end file out/screen.txt"
  fs::path file;
};

// The file a name ends up as, however it is spelled: "./a", "b/../a" and a link to a are one.
fs::path Identity(const fs::path& file) {
  std::error_code error;
  fs::path absolute = fs::absolute(host::WhereNameLeads(file), error);
  if (error) return file.lexically_normal();
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : resolved;
}

// The wait whose dump `name` is ("wait-000446.fb" is 446's), or 0.
std::uint64_t DumpWait(const std::string& name) {
  const std::string_view text{name};
  constexpr std::string_view kPrefix = "wait-";
  const auto dot = text.rfind('.');
  if (text.substr(0, kPrefix.size()) != kPrefix || dot == std::string_view::npos) return 0;
  std::uint64_t wait = 0;
  const std::string_view digits = text.substr(kPrefix.size(), dot - kPrefix.size());
  const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), wait);
  if (failed != std::errc{} || end != digits.data() + digits.size()) return 0;
  const std::string extension{text.substr(dot + 1)};
  for (const char* dumped : kDumpExtensions) {
    if (extension == dumped && DumpName(wait, dumped) == name) return wait;
  }
  return 0;
}

std::string CannotWrite(const fs::path& file, int reason) { return WriteFailure(host::Utf8Name(file), reason).what(); }

// The longest name a run makes in its output folder: an end file, a dump (its wait in six digits
// or more) or a temporary file (".boh-PID-N", a PID of up to seven digits).
std::size_t LongestNameInFolder(const CaptureOptions& options) {
  std::size_t longest = std::string_view(".boh-4194304-999").size();
  for (const char* end : kEndFileNames) longest = std::max(longest, std::string_view(end).size());
  for (const WaitRange& range : options.dumps) {
    longest = std::max(longest, DumpName(std::min(range.last, options.until), "json").size());
  }
  return longest;
}

const char* KindOfFile(fs::file_type type) {
  switch (type) {
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::character:
      return "a character device";
    case fs::file_type::block:
      return "a block device";
    case fs::file_type::socket:
      return "a socket";
    default:
      return "not a regular file";
  }
}

// An .mp4 is finished by seeking back into it (its index is moved to the front), which a stream
// cannot do: said before the show, not as "Invalid argument" at its end.
std::optional<std::string> StreamRefusedByFormat(const recording::RecordingRequest& record) {
  if (record.format != recording::RecordingFormat::kMp4) return std::nullopt;
  std::error_code error;
  const fs::file_type type = fs::status(record.file, error).type();
  if (error || type == fs::file_type::not_found || type == fs::file_type::regular || type == fs::file_type::directory) {
    return std::nullopt;
  }
  return "--record " + ShownName(record.file) +
         ": an .mp4 recording needs a regular file it can seek in, and this is " + KindOfFile(type);
}

}  // namespace

std::optional<std::string> RefusedOutputNames(const CaptureOptions& options) {
  std::vector<Output> named;
  if (options.traceFile) named.push_back({"--trace " + ShownName(*options.traceFile), *options.traceFile});
  if (options.record) named.push_back({"--record " + ShownName(options.record->file), options.record->file});
  for (const Output& output : named) {
    const int problem = host::ProblemWithName(output.file);
    if (problem == ENAMETOOLONG || problem == ELOOP) return CannotWrite(output.file, problem);
  }
  const int folderProblem = host::ProblemWithName(options.outDir);
  if (folderProblem == ELOOP) return CannotWrite(options.outDir, ELOOP);
  if (folderProblem == ENAMETOOLONG || host::FolderNameTooLong(options.outDir, LongestNameInFolder(options))) {
    return CannotWrite(options.outDir, ENAMETOOLONG);
  }
  if (options.record) {
    if (const auto refused = StreamRefusedByFormat(*options.record)) return refused;
  }
  const fs::path outFolder = Identity(options.outDir);
  for (std::size_t n = 0; n < named.size(); ++n) {
    const fs::path file = Identity(named[n].file);
    for (std::size_t other = n + 1; other < named.size(); ++other) {
      if (file == Identity(named[other].file))
        return named[n].label + " and " + named[other].label + " are the same file";
    }
    if (file.parent_path() != outFolder) continue;
    const std::string name = host::Utf8Name(file.filename());
    for (const char* end : kEndFileNames) {
      if (name == end)
        return named[n].label + " is also the end file " + ShownName(options.outDir / end) + " of every run";
    }
    const std::uint64_t wait = DumpWait(name);
    if (wait != 0 && options.DumpsAt(wait)) {
      return named[n].label + " is also a file of --dump at wait " + std::to_string(wait);
    }
  }
  return std::nullopt;
}

PreparedOutputFolder::PreparedOutputFolder(const fs::path& folder) : folder_(folder.lexically_normal()) {
  std::error_code error;
  for (fs::path part = folder_; !part.empty() && !fs::exists(part, error); part = part.parent_path()) {
    outermostMade_ = part;
    if (part == part.parent_path()) break;
  }
  try {
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder)) throw WriteFailure(host::Utf8Name(folder), error ? error.value() : ENOTDIR);
    CheckFolderTakesFiles(folder);
    for (const char* end : kEndFileNames) {
      if (const int problem = host::ProblemWithName(folder / end))
        throw WriteFailure(host::Utf8Name(folder / end), problem);
    }
  } catch (const WriteFailure&) {
    RemoveMade();
    throw;
  }
}

PreparedOutputFolder::~PreparedOutputFolder() { RemoveMade(); }

// Innermost first, up to the outermost made; fs::remove takes no folder that holds anything.
void PreparedOutputFolder::RemoveMade() {
  std::error_code error;
  for (fs::path part = folder_; !outermostMade_.empty() && !part.empty(); part = part.parent_path()) {
    fs::remove(part, error);
    if (part == outermostMade_ || part == part.parent_path()) break;
  }
  outermostMade_.clear();
}

}  // namespace capture
