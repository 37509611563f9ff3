/*
 * Asks the system first; failing that, makes argv0 absolute against the current folder, without
 * searching PATH.
 */
#include "host/program_file.h"

#include <system_error>

#include "host/program_file_system.h"

namespace host {

std::filesystem::path ProgramFile(const char* argv0) {
  const std::filesystem::path self = SystemProgramFile();
  if (!self.empty()) return self;
  std::error_code ec;
  return std::filesystem::absolute(argv0 == nullptr ? "" : argv0, ec);
}

}  // namespace host
