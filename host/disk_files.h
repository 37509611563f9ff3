// The host's files for the DOS file service: only regular files, opened for reading without
// blocking; every host error becomes a DOS error code (docs/picture.md lists how). Relative names are
// opened in a folder of the front end's choice (the one that holds the picture) without changing
// the process's own current directory.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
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

  // The same for a host file by its own path.
  static std::uint16_t RefusalOf(const std::filesystem::path& path);
  static std::uint16_t OpenPath(const std::filesystem::path& path, std::unique_ptr<pc::HostFile>& file);

 private:
  std::filesystem::path PathOf(std::string_view name) const { return currentDirectory_ / std::string(name); }

  std::filesystem::path currentDirectory_;
};

// One host file, whatever its own name, under the one name the program opens it by (a libretro
// frontend's content, handed by its path, as the show's picture); any other name is not found.
class DiskFileAs : public pc::HostFiles {
 public:
  DiskFileAs(std::string name, std::filesystem::path path) : name_(std::move(name)), path_(std::move(path)) {}

  std::uint16_t Refusal(std::string_view name) const override;
  std::uint16_t Open(std::string_view name, std::unique_ptr<pc::HostFile>& file) const override;

 private:
  std::string name_;
  std::filesystem::path path_;
};

}  // namespace host
