/*
 * Takes a palette from the tail of a picture file to the DAC; each file call is checked before the
 * next, so the DAC changes only after all have succeeded.
 */
#include "runtime/pcx_palette.h"

#include <array>
#include <cstdint>

#include "runtime/dos_file.h"
#include "runtime/hardware.h"
#include "runtime/io_check.h"

namespace intro {

namespace {
constexpr std::size_t kMaxNameLength = 255;
constexpr std::uint16_t kAllEntries = 256;
}  // namespace

void LoadPcxPalette(std::string_view name) {
  const std::string_view fileName = name.substr(0, kMaxNameLength);
  std::array<std::uint8_t, pc::kDacBytes> table{};
  File f;
  Reset(f, fileName);
  IoCheck(kLoadPcxPaletteOpen);
  const std::int32_t size = FileSize(f);
  IoCheck(kLoadPcxPaletteSize);
  // In a 70,000-byte file the palette starts at 69,232, in a 768-byte one at 0.
  Seek(f, size - pc::kDacBytes);
  IoCheck(kLoadPcxPaletteSeek);
  BlockRead(f, table.data(), pc::kDacBytes);
  IoCheck(kLoadPcxPaletteRead);
  Close(f);
  IoCheck(kLoadPcxPaletteClose);
  // 255 becomes 63.
  for (std::uint8_t& level : table) level >>= 2;
  VideoInterrupt({.ax = pc::bios::kSetDacBlock, .bx = 0, .cx = kAllEntries, .dx = 0, .esdx = table.data()});
}

}  // namespace intro
