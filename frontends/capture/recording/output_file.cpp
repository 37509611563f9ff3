/*
 * Reports a staged file's failed open, write or close as a WriteFailure built from errno. A failed
 * Write also marks the file, which turns a later Close into a plain discard.
 */
#include "frontends/capture/recording/output_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "frontends/capture/recording/shown_name.h"
#include "host/utf8_names.h"

namespace capture {

namespace {

std::string Reason(int error) {
  if (error == host::kNotOursToReplace)
    return "another user's file in a sticky folder, which only its owner may replace";
  return std::strerror(error);
}

}  // namespace

WriteFailure::WriteFailure(const std::string& file, int errnoValue)
    : std::runtime_error("cannot write " + ShownName(file) + ": " + Reason(errnoValue)), error(errnoValue) {}

void CheckFolderTakesFiles(const std::filesystem::path& folder) {
  if (!host::FolderTakesFiles(folder)) throw WriteFailure(host::Utf8Name(folder), errno);
}

OutputFile::OutputFile(std::filesystem::path file) {
  if (!file_.Open(std::move(file))) Fail();
}

void OutputFile::Fail() const {
  // Saved first, because building the name may call library code that changes errno.
  const int reason = errno;
  throw WriteFailure(host::Utf8Name(file_.FinalPath()), reason);
}

void OutputFile::Write(std::string_view bytes) {
  if (!file_.Write(bytes)) {
    failed_ = true;
    Fail();
  }
}

void OutputFile::Close() {
  if (failed_) {
    file_.Discard();
    return;
  }
  if (!file_.Close()) Fail();
}

void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  // If Write throws, `out` is destroyed without a Close, so nothing appears under the final name.
  OutputFile out(file);
  out.Write(bytes);
  out.Close();
}

}  // namespace capture
