/*
 * Boils down what the show can read of its picture to one CRC-32, by writing the results into a
 * buffer in a fixed order and summing that; a changed order would change the checksum a picture
 * gets, which saved states carry.
 */
#include "frontends/libretro/picture_checksum.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "data/picture_layout.h"
#include "frontends/libretro/crc32.h"
#include "pc/dac.h"
#include "pc/state_bytes.h"
#include "program/show.h"

namespace libretro_core {

namespace {

// What the file gave at `position`, up to `count` bytes (fewer where it ends or fails).
std::vector<std::uint8_t> ReadAt(pc::HostFile& file, std::int64_t position, std::uint32_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::uint32_t got = 0;
  // A failed read counts as no bytes, and the checksum goes on without them.
  if (file.Read(position, bytes.data(), count, got) != 0) got = 0;
  bytes.resize(std::min(got, count));
  return bytes;
}

}  // namespace

std::uint32_t PictureChecksum(const pc::HostFiles& files) {
  pc::StateWriter named;
  std::unique_ptr<pc::HostFile> file;
  std::uint16_t error = files.Refusal(intro::PictureFile);
  if (error == 0) error = files.Open(intro::PictureFile, file);
  std::int64_t size = 0;
  if (error == 0) error = file->Size(size);
  named.Number(error, 2);
  if (error == 0) {
    named.Signed(size, 8);
    named.Bytes(ReadAt(*file, 0, intro::kPcxReadLimit));
    // Clamped at the file's start: for 500 bytes, 500 - 768 falls below 0, so the read begins at 0
    // and takes the whole file again.
    named.Bytes(ReadAt(*file, std::max<std::int64_t>(size - pc::kDacBytes, 0), pc::kDacBytes));
  }
  if (file) file->Close();
  return Crc32(named.bytes());
}

}  // namespace libretro_core
