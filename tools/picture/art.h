// The readable sources the picture is built from: art/palette.txt, art/font.txt and
// art/logo.txt. Each parser takes the file's text and names the file and line of any fault.
#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "layout.h"
#include "pcx.h"

namespace picture {

class ArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Glyph {
  char character = ' ';
  std::string name;  // what a pictogram shows, empty for plain characters
  std::array<std::array<bool, intro::kGlyphColumns>, intro::kGlyphRows> ink{};
};

struct LogoMask {
  int width = 0;
  int height = 0;
  std::vector<bool> ink;  // row by row
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<std::size_t>(y) * width + x];
  }
};

struct Art {
  Palette palette{};
  std::vector<Glyph> font;  // intro::kGlyphCount glyphs in charset order
  LogoMask logo;
};

Palette ParsePalette(std::string_view text, const std::string& fileName);
std::vector<Glyph> ParseFont(std::string_view text, const std::string& fileName);
LogoMask ParseLogo(std::string_view text, const std::string& fileName);

// The art files in a directory, by their fixed names.
inline constexpr std::array<const char*, 3> kArtFiles = {"palette.txt", "font.txt", "logo.txt"};
Art LoadArt(const std::filesystem::path& directory);

}  // namespace picture
