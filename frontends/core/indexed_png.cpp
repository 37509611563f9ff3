/*
 * Encodes a frame of colour indices as an 8-bit palette PNG in memory, then writes it out.
 * WriteIndexedPng has the finished bytes before it touches the file, so a failed encoding writes
 * nothing to it.
 */
#include "frontends/core/indexed_png.h"

#include <png.h>

#include <stdexcept>

#include "pc/screen_geometry.h"

namespace frontend {

namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

}  // namespace

std::string EncodeIndexedPng(const std::uint8_t* pixels, const Palette8& palette) {
  std::string encoded;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error in a later call by jumping back to this setjmp, which then returns
  // non-zero. The one branch so serves failed allocation and failed encoding alike: it frees both
  // structs, then throws.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode a PNG");
  }
  png_set_write_fn(png, &encoded, &AppendToString, nullptr);
  png_set_IHDR(png, info, pc::kScreenWidth, pc::kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[pc::kDacEntries];
  for (int i = 0; i < pc::kDacEntries; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  png_set_PLTE(png, info, colours, pc::kDacEntries);
  png_write_info(png, info);
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    png_write_row(png, const_cast<png_bytep>(pixels + y * pc::kScreenWidth));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return encoded;
}

void WriteIndexedPng(std::FILE* out, const std::string& name, const std::uint8_t* pixels, const Palette8& palette) {
  const std::string encoded = EncodeIndexedPng(pixels, palette);
  // The flush pushes out what stdio still buffers, so a full disk fails here and not at the
  // caller's close.
  if (std::fwrite(encoded.data(), 1, encoded.size(), out) != encoded.size() || std::fflush(out) != 0) {
    throw std::runtime_error("cannot write " + name);
  }
}

}  // namespace frontend
