// The console font of a PC Screen Font file (version 1, as Debian's console-data ships its VGA
// fonts) in the form the text screen is drawn from: 256 glyphs of 16 rows of eight dots, 4096
// bytes, glyph by glyph, bit 7 of a row the leftmost dot (frontends/shared/text_screen_pixels.h).
//
// A PSF1 file is a 4-byte header (36h 04h, a mode byte whose bit 0 means 512 glyphs, the glyph
// height in bytes), the glyphs one byte a row, then, when the mode says so, a Unicode table that
// the text screen does not need: the font is in code page 437 order already.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vga_font {

// The font's 4096 bytes, or what is wrong with the file, in one line.
std::variant<std::vector<std::uint8_t>, std::string> ReadPsfFont(std::span<const std::uint8_t> file);

}  // namespace vga_font
