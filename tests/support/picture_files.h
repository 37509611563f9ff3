// The files a show opens, found where the build put the picture: the tests play the real show
// without moving the process's current directory.
#pragma once

#include <filesystem>
#include <memory>

#include "host/disk_files.h"

namespace testing_support {

inline std::shared_ptr<const pc::HostFiles> BuiltPictureFolder() {
  return std::make_shared<host::DiskFiles>(std::filesystem::path(INTRO_PICTURE).parent_path());
}

}  // namespace testing_support
