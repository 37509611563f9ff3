// CRC-32 as zlib and PNG compute it (reflected, polynomial EDB88320h): it finds every burst of
// flipped bits up to 32 long, and most others. A saved state is sealed with it, and the picture a
// state's show plays is named by it. Eight bytes a step through eight tables ("slicing by 8"):
// a state's 70 KB in about a fifth of the time a byte a step takes, on any byte order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace libretro_core {

inline constexpr std::array<std::array<std::uint32_t, 256>, 8> kCrcTables = [] {
  std::array<std::array<std::uint32_t, 256>, 8> tables{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (std::size_t t = 1; t < tables.size(); ++t) {
    for (std::size_t n = 0; n < 256; ++n) {
      tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xFF];
    }
  }
  return tables;
}();

// The CRC of what `crc` was taken over followed by `bytes` (Crc32(a + b) = Crc32(b, Crc32(a))).
inline std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0) {
  const auto& t = kCrcTables;
  std::uint32_t c = crc ^ 0xFFFFFFFFu;
  const std::uint8_t* at = bytes.data();
  std::size_t left = bytes.size();
  for (; left >= 8; left -= 8, at += 8) {
    const std::uint32_t one = c ^ (at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24);
    const std::uint32_t two = at[4] | at[5] << 8 | at[6] << 16 | static_cast<std::uint32_t>(at[7]) << 24;
    c = t[7][one & 0xFF] ^ t[6][(one >> 8) & 0xFF] ^ t[5][(one >> 16) & 0xFF] ^ t[4][one >> 24] ^ t[3][two & 0xFF] ^
        t[2][(two >> 8) & 0xFF] ^ t[1][(two >> 16) & 0xFF] ^ t[0][two >> 24];
  }
  for (; left > 0; --left, ++at) c = t[0][(c ^ *at) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace libretro_core
