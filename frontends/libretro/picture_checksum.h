// The name of the picture a show plays, as a saved state records it: a CRC-32 of all the show
// can read of the file (its length, its first 65,000 bytes and its last 768, as ShowPcx and
// LoadPcxPalette read them), or of the DOS error it meets opening the file. Two pictures that
// would play two shows get two names, as near as a CRC-32 tells them apart, and a file of
// gigabytes costs no more to name than the show reads of it.
#pragma once

#include <cstdint>

#include "pc/host_files.h"

namespace libretro_core {

std::uint32_t PictureChecksum(const pc::HostFiles& files);

}  // namespace libretro_core
