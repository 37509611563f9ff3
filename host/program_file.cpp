#include "host/program_file.h"

#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace host {

namespace {

// The system's own name for the program's file, or empty.
std::filesystem::path SystemProgramFile() {
#ifdef _WIN32
  // Long paths are allowed to be longer than MAX_PATH: the buffer grows until the name fits.
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) return std::filesystem::path(std::wstring(name.data(), length));
    name.resize(name.size() * 2);
  }
#else
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
#endif
}

}  // namespace

std::filesystem::path ProgramFile(const char* argv0) {
  const std::filesystem::path self = SystemProgramFile();
  if (!self.empty()) return self;
  std::error_code ec;
  return std::filesystem::absolute(argv0 == nullptr ? "" : argv0, ec);
}

}  // namespace host
