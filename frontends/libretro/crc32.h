// CRC-32 as zlib and PNG compute it (reflected, polynomial EDB88320h): it finds every burst of
// flipped bits up to 32 long, and most others. A saved state is sealed with it, and the picture a
// state's show plays is named by it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace libretro_core {

inline constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

// The CRC of what `crc` was taken over followed by `bytes` (Crc32(a + b) = Crc32(b, Crc32(a))).
inline std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0) {
  std::uint32_t c = crc ^ 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace libretro_core
