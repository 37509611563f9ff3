#include "host/program_file.h"

#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace host {

namespace {

#ifdef _WIN32
// The file of `module` (the program's where it is null).
std::filesystem::path ModuleFile(HMODULE module) {
  // Long paths are allowed to be longer than MAX_PATH: the buffer grows until the name fits.
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) return std::filesystem::path(std::wstring(name.data(), length));
    name.resize(name.size() * 2);
  }
}
#endif

// The system's own name for the program's file, or empty.
std::filesystem::path SystemProgramFile() {
#ifdef _WIN32
  return ModuleFile(nullptr);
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

std::filesystem::path LibraryFile() {
  // Any address inside this library names it: this function's own.
#ifdef _WIN32
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&LibraryFile), &module)) {
    return {};
  }
  return ModuleFile(module);
#else
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LibraryFile), &info) == 0 || info.dli_fname == nullptr) return {};
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(info.dli_fname, ec);
  return ec ? std::filesystem::path(info.dli_fname) : file;
#endif
}

}  // namespace host
