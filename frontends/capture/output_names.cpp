#include "frontends/capture/output_names.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "frontends/capture/dump_files.h"
#include "frontends/capture/recording/output_file.h"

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
  fs::path absolute = fs::absolute(file, error);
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

std::string TooLong(const fs::path& file) { return "cannot write " + file.string() + ": " + std::strerror(ENAMETOOLONG); }

}  // namespace

std::optional<std::string> RefusedOutputNames(const CaptureOptions& options) {
  std::vector<Output> named;
  if (options.traceFile) named.push_back({"--trace " + options.traceFile->string(), *options.traceFile});
  if (options.record) named.push_back({"--record " + options.record->file.string(), options.record->file});
  for (const Output& output : named) {
    if (ProblemWithName(output.file) == ENAMETOOLONG) return TooLong(output.file);
  }
  if (ProblemWithName(options.outDir) == ENAMETOOLONG) return TooLong(options.outDir);
  const fs::path outFolder = Identity(options.outDir);
  for (std::size_t n = 0; n < named.size(); ++n) {
    const fs::path file = Identity(named[n].file);
    for (std::size_t other = n + 1; other < named.size(); ++other) {
      if (file == Identity(named[other].file)) return named[n].label + " and " + named[other].label + " are the same file";
    }
    if (file.parent_path() != outFolder) continue;
    const std::string name = file.filename().string();
    for (const char* end : kEndFileNames) {
      if (name == end) return named[n].label + " is also the end file " + (options.outDir / end).string() + " of every run";
    }
    const std::uint64_t wait = DumpWait(name);
    if (wait != 0 && options.DumpsAt(wait)) {
      return named[n].label + " is also a file of --dump at wait " + std::to_string(wait);
    }
  }
  return std::nullopt;
}

void PrepareOutputFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder)) throw WriteFailure(folder.string(), error ? error.value() : ENOTDIR);
  CheckFolderTakesFiles(folder);
  for (const char* end : kEndFileNames) {
    if (const int problem = ProblemWithName(folder / end)) throw WriteFailure((folder / end).string(), problem);
  }
}

}  // namespace capture
