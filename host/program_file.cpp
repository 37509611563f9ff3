#include "host/program_file.h"

#include <system_error>

namespace host {

std::filesystem::path ProgramFile(const char* argv0) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
  return std::filesystem::absolute(argv0 == nullptr ? "" : argv0, ec);
}

}  // namespace host
