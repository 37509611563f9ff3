// DOS's file calls (interrupt 21h), answering as the emulated PC's FileService does: 0, or the
// DOS error code. A device's trouble that DOS hands the critical-error handler (interrupt 24h)
// is failed there and comes back as its DOS error, 19 to 31.
#pragma once

#include <cstdint>
#include <string_view>

#include "dos/far_memory.h"

namespace dos {

class FileService {
 public:
  std::uint16_t Open(std::string_view name, std::uint16_t& handle);
  // At most 65535 bytes.
  std::uint16_t Read(std::uint16_t handle, FarAddress into, std::uint32_t count, std::uint32_t& got);
  std::uint16_t Size(std::uint16_t handle, std::uint32_t& size);
  std::uint16_t Seek(std::uint16_t handle, std::int32_t position);
  std::uint16_t Close(std::uint16_t handle);
};

}  // namespace dos
