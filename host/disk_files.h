// The host's files for the DOS file service: only regular files, opened for reading without
// blocking; every host error becomes a DOS error code (the README lists how). Relative names are
// opened in a folder of the front end's choice (the one that holds the picture) without changing
// the process's own current directory.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include "pc/host_files.h"

namespace host {

class DiskFiles : public pc::HostFiles {
 public:
  // Empty (the default): the process's current folder.
  explicit DiskFiles(std::filesystem::path currentDirectory = {}) : currentDirectory_(std::move(currentDirectory)) {}

  std::uint16_t Refusal(std::string_view name) const override;
  std::uint16_t Open(std::string_view name, std::unique_ptr<pc::HostFile>& file) const override;

 private:
  std::filesystem::path PathOf(std::string_view name) const { return currentDirectory_ / std::string(name); }

  std::filesystem::path currentDirectory_;
};

}  // namespace host
