/*
 * Checks a PSF1 file's header, glyph height and length in that order, returning a message at the
 * first failure and otherwise a copy of the glyph bytes.
 */
#include "tools/vga_font/psf_font.h"

#include "frontends/shared/text_screen_pixels.h"

namespace vga_font {

namespace {

constexpr std::uint8_t kMagic0 = 0x36;
constexpr std::uint8_t kMagic1 = 0x04;
constexpr int kHeaderBytes = 4;

}  // namespace

std::variant<std::vector<std::uint8_t>, std::string> ReadPsfFont(std::span<const std::uint8_t> file) {
  // The size test comes first, so a short or empty span is never indexed, here or at file[3].
  if (file.size() < kHeaderBytes || file[0] != kMagic0 || file[1] != kMagic1)
    return std::string("not a PSF1 font (it starts with 36h 04h)");
  const int height = file[3];
  if (height != frontend::kCellHeight)
    return "its glyphs are " + std::to_string(height) + " rows high, not " + std::to_string(frontend::kCellHeight);
  // A 512-glyph font holds the 256 of code page 437 first.
  if (file.size() < kHeaderBytes + frontend::kFontBytes) return std::string("it ends before its 256th glyph");
  // With 4096 font bytes this copies offsets 4 to 4099; later glyphs or a Unicode table are
  // dropped, so the mode byte is never consulted.
  return std::vector<std::uint8_t>(file.begin() + kHeaderBytes, file.begin() + kHeaderBytes + frontend::kFontBytes);
}

}  // namespace vga_font
