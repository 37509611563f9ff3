/*
 * Finds the program through /proc and the library through the dynamic linker.
 */
#include "host/program_file.h"

#include <dlfcn.h>

#include <system_error>

#include "host/program_file_system.h"

namespace host {

std::filesystem::path SystemProgramFile() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without /proc the link cannot be read, and the empty path sends ProgramFile to argv0.
  return ec ? std::filesystem::path() : self;
}

std::filesystem::path LibraryFile() {
  // Any address inside this library names it: this function's own.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LibraryFile), &info) == 0 || info.dli_fname == nullptr) return {};
  std::error_code ec;
  // The linker may give a relative name, as the library was loaded; it is returned unchanged if
  // this fails.
  const std::filesystem::path file = std::filesystem::absolute(info.dli_fname, ec);
  return ec ? std::filesystem::path(info.dli_fname) : file;
}

}  // namespace host
