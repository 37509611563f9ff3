// picture-icons ART_DIR OUT_DIR   writes the program's icon in the hicolor theme's usual sizes,
//                                 as OUT_DIR/NxN/apps/boh-intro.png
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "art.h"
#include "frontends/shared/png_writer.h"
#include "icon.h"

namespace {

bool WritePng(const std::filesystem::path& file, const picture::RgbaImage& image) {
  const std::string bytes = frontend::EncodePng({image.size, image.size, image.rgba.data(), nullptr});
  // The deleter closes the file when the write falls short; a failed open leaves the pointer null,
  // and then no deleter runs.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.string().c_str(), "wb"), &std::fclose);
  if (!out) return false;
  // Buffered bytes may reach the disk only on closing, so the result of fclose counts too.
  // release() gives up ownership first, otherwise the file would be closed twice.
  return std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() && std::fclose(out.release()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: picture-icons ART_DIR OUT_DIR\n";
    return 2;
  }
  try {
    // The art is loaded and painted once, and each size is scaled from this one icon, so rounding
    // does not build up from size to size.
    const picture::RgbaImage icon = picture::PaintIcon(picture::LoadArt(argv[1]));
    for (const int size : picture::kIconSizes) {
      const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
      const std::filesystem::path folder = std::filesystem::path(argv[2]) / sizeName / "apps";
      // Creates missing parent folders as well and accepts existing ones; a failure throws and
      // ends in the handler below.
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
