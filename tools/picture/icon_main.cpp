// picture-icons ART_DIR OUT_DIR   writes the program's icon in the hicolor theme's usual sizes,
//                                 as OUT_DIR/NxN/apps/boh-intro.png
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "art.h"
#include "icon.h"

namespace {

bool WritePng(const std::filesystem::path& file, const picture::RgbaImage& image) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.string().c_str(), "wb"), &std::fclose);
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out.get());
  png_set_IHDR(png, info, image.size, image.size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.size; ++y) {
    png_write_row(png, const_cast<png_bytep>(&image.rgba[static_cast<std::size_t>(y) * image.size * 4]));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(out.get()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: picture-icons ART_DIR OUT_DIR\n";
    return 2;
  }
  try {
    const picture::RgbaImage icon = picture::PaintIcon(picture::LoadArt(argv[1]));
    for (const int size : picture::kIconSizes) {
      const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
      const std::filesystem::path folder = std::filesystem::path(argv[2]) / sizeName / "apps";
      std::filesystem::create_directories(folder);
      if (!WritePng(folder / "boh-intro.png", picture::ScaleIcon(icon, size))) {
        std::cerr << "picture-icons: cannot write " << (folder / "boh-intro.png").string() << '\n';
        return 1;
      }
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "picture-icons: " << error.what() << '\n';
    return 1;
  }
}
