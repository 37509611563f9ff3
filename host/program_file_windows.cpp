#include "host/program_file.h"

#include <windows.h>

#include <vector>

#include "host/program_file_system.h"

namespace host {

namespace {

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

}  // namespace

std::filesystem::path SystemProgramFile() { return ModuleFile(nullptr); }

std::filesystem::path LibraryFile() {
  // Any address inside this library names it: this function's own.
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&LibraryFile), &module)) {
    return {};
  }
  return ModuleFile(module);
}

}  // namespace host
