/*
 * Encodes a whole frame in memory before any of it is written, so a failed encoding leaves the
 * output file untouched.
 */
#include "frontends/shared/indexed_png.h"

#include <stdexcept>

#include "frontends/shared/png_writer.h"
#include "pc/screen_geometry.h"

namespace frontend {

std::string EncodeIndexedPng(const std::uint8_t* pixels, const Palette8& palette) {
  return EncodePng({pc::kScreenWidth, pc::kScreenHeight, pixels, &palette});
}

void WriteIndexedPng(std::FILE* out, const std::string& name, const std::uint8_t* pixels, const Palette8& palette) {
  const std::string encoded = EncodeIndexedPng(pixels, palette);
  // fwrite may only have filled the stdio buffer; flushing makes a full disk show here.
  if (std::fwrite(encoded.data(), 1, encoded.size(), out) != encoded.size() || std::fflush(out) != 0) {
    throw std::runtime_error("cannot write " + name);
  }
}

}  // namespace frontend
