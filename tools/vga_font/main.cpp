// vga-font PSF OUT: writes the text screen's font (256 glyphs of 8x16, 4096 bytes) from an
// uncompressed PSF1 console font. The build runs it on console-data's default8x16.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <variant>
#include <vector>

#include "tools/vga_font/psf_font.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vga-font PSF-FILE OUT-FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto font = vga_font::ReadPsfFont(file);
  if (const auto* wrong = std::get_if<std::string>(&font)) {
    std::fprintf(stderr, "vga-font: %s: %s\n", argv[1], wrong->c_str());
    return 1;
  }
  const auto& bytes = std::get<std::vector<std::uint8_t>>(font);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "vga-font: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
