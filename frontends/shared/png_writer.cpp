/*
 * Turns a picture's pixels into the bytes of a PNG held in a string. libpng hands its output to a
 * callback that appends to that string, so no file is involved. Header and palette go out before
 * the rows, and a libpng failure ends in one exception.
 */
#include "frontends/shared/png_writer.h"

#include <png.h>

#include <cstddef>
#include <stdexcept>

namespace frontend {

namespace {

constexpr int kRgbaBytes = 4;

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

}  // namespace

std::string EncodePng(const PngPicture& picture) {
  std::string encoded;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, which then returns non-zero, so later
  // failures also free both structs and throw here.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode a PNG");
  }
  png_set_write_fn(png, &encoded, &AppendToString, nullptr);
  const bool indexed = picture.palette != nullptr;
  png_set_IHDR(png, info, picture.width, picture.height, 8, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed) {
    png_color colours[pc::kDacEntries];
    const Palette8& palette = *picture.palette;
    for (int i = 0; i < pc::kDacEntries; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
    png_set_PLTE(png, info, colours, pc::kDacEntries);
  }
  png_write_info(png, info);
  // Rows have no padding: a 32-pixel RGBA row takes 128 bytes, so row 2 starts at byte 256.
  const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(picture.width) * (indexed ? 1 : kRgbaBytes);
  for (int y = 0; y < picture.height; ++y) png_write_row(png, const_cast<png_bytep>(picture.pixels + y * rowBytes));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return encoded;
}

}  // namespace frontend
