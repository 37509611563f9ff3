// PCX picture display: one whole-file read into a heap buffer, then run-length decoding straight
// into screen memory, row by row.
#pragma once

#include <cstdint>
#include <string>

namespace intro {

inline constexpr std::uint32_t kPcxBufferSize = 65500;
inline constexpr std::uint32_t kPcxReadLimit = 65000;
inline constexpr std::uint32_t kPcxHeaderSize = 128;

// The file's bytes in memory. Bytes past the end of the block read as 0, so no header and no
// encoded data can make the decoder read outside it.
struct PcxBuffer {
  std::uint8_t* bytes = nullptr;
  std::uint8_t At(std::uint32_t position) const { return position < kPcxBufferSize ? bytes[position] : 0; }
  std::uint16_t WordAt(std::uint32_t position) const {
    return static_cast<std::uint16_t>(At(position) | At(position + 1) << 8);
  }
};

void ShowPcx(const std::string& name);
void DecodePcx(std::int16_t x0, std::int16_t y0, const PcxBuffer& buffer);
void ReadPcxFile(const std::string& name, PcxBuffer& buffer);
void DecodePcxRow(std::uint16_t width, const PcxBuffer& buffer, std::uint32_t& source, std::uint16_t& destination);

}  // namespace intro
