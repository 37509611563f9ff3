// The VGA font read from a PSF1 file, and the font the build made from console-data.
#include "tools/vga_font/psf_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "frontends/shared/text_screen_pixels.h"

namespace vga_font {
namespace {

// A PSF1 file of `glyphs` glyphs, glyph g's rows all g, `height` rows each.
std::vector<std::uint8_t> Psf(std::uint8_t mode, int height, int glyphs, std::size_t cut = 0) {
  std::vector<std::uint8_t> file = {0x36, 0x04, mode, static_cast<std::uint8_t>(height)};
  for (int g = 0; g < glyphs; ++g) file.insert(file.end(), height, static_cast<std::uint8_t>(g));
  file.insert(file.end(), {0x41, 0x00, 0xFF, 0xFF});  // the start of a Unicode table
  file.resize(file.size() - cut);
  return file;
}

TEST(PsfFont, TakesTheFirst256GlyphsOf16Rows) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"256 glyphs and a Unicode table", Psf(0x02, 16, 256)},
      {"512 glyphs", Psf(0x03, 16, 512)},
  };
  for (const auto& c : cases) {
    const auto font = ReadPsfFont(c.file);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(font)) << c.what;
    const auto& bytes = std::get<std::vector<std::uint8_t>>(font);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(frontend::kFontBytes)) << c.what;
    for (int g = 0; g < 256; ++g) ASSERT_EQ(bytes[g * 16 + 15], g) << c.what << ", glyph " << g;
  }
}

TEST(PsfFont, SaysWhatIsWrongWithAFileItCannotUse) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
    const char* says;
  } cases[] = {
      {"no file", {}, "not a PSF1 font (it starts with 36h 04h)"},
      {"a PSF2 file", {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0}, "not a PSF1 font (it starts with 36h 04h)"},
      {"8x14 glyphs", Psf(0x00, 14, 256), "its glyphs are 14 rows high, not 16"},
      {"cut short", Psf(0x00, 16, 256, 5), "it ends before its 256th glyph"},
  };
  for (const auto& c : cases) {
    const auto font = ReadPsfFont(c.file);
    ASSERT_TRUE(std::holds_alternative<std::string>(font)) << c.what;
    EXPECT_EQ(std::get<std::string>(font), c.says) << c.what;
  }
}

// The font the page draws with: the blank is empty, the full block full, the half blocks half.
TEST(PsfFont, TheBuiltFontHasTheBlocksOfCodePage437) {
  if (!std::filesystem::exists(INTRO_VGA_FONT_FILE)) GTEST_SKIP() << "no console-data, no " << INTRO_VGA_FONT_FILE;
  std::ifstream in(INTRO_VGA_FONT_FILE, std::ios::binary);
  const std::vector<std::uint8_t> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(font.size(), static_cast<std::size_t>(frontend::kFontBytes));
  for (int line = 0; line < 16; ++line) {
    EXPECT_EQ(font[0x20 * 16 + line], 0x00) << line;
    EXPECT_EQ(font[0xDB * 16 + line], 0xFF) << line;
    EXPECT_EQ(font[0xDD * 16 + line], 0xF0) << line;
    EXPECT_EQ(font[0xDE * 16 + line], 0x0F) << line;
  }
}

}  // namespace
}  // namespace vga_font
