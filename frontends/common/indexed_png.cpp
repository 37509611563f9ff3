/*
 * Encodes one screen of colour indices with libpng, the palette going in before the rows. The
 * overload that takes a path opens the file, hands it to the stream version and closes it, so
 * failures of either kind reach the caller as std::runtime_error.
 */
#include "frontends/common/indexed_png.h"

#include <png.h>

#include <memory>
#include <stdexcept>

#include "pc/screen_geometry.h"

namespace frontend {

void WriteIndexedPng(std::FILE* out, const std::string& name, const std::uint8_t* pixels, const Palette8& palette) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, which then returns nonzero, so this
  // branch also cleans up after every libpng call below. The null tests come first because
  // png_jmpbuf needs a valid `png`.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode " + name);
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, pc::kScreenWidth, pc::kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[pc::kDacEntries];
  for (int i = 0; i < pc::kDacEntries; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  png_set_PLTE(png, info, colours, pc::kDacEntries);
  png_write_info(png, info);
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    // Rows follow each other without padding: row 2 starts at byte 640.
    png_write_row(png, const_cast<png_bytep>(pixels + y * pc::kScreenWidth));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // stdio buffers what libpng wrote, so a full disk may show only at the flush.
  if (std::fflush(out) != 0 || std::ferror(out) != 0) throw std::runtime_error("cannot write " + name);
}

void WriteIndexedPng(const std::filesystem::path& file, const std::uint8_t* pixels, const Palette8& palette) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.string().c_str(), "wb"), &std::fclose);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  WriteIndexedPng(out.get(), file.string(), pixels, palette);
  // Closed by hand because the deleter would drop the result; release() keeps it from closing the
  // file twice.
  if (std::fclose(out.release()) != 0) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace frontend
