// The VGA font the text screen is drawn in (text_screen_pixels.h), as the build leaves it beside
// the picture: vga_font.bin, kFontBytes bytes (tools/vga_font). It is read through the same file
// service as the picture, so only a regular file is opened and nothing can block or run away.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/shared/text_screen_pixels.h"
#include "host/data_files.h"
#include "pc/host_files.h"

namespace frontend {

inline constexpr const char* kVgaFontFile = "vga_font.bin";

// Whether a file of `size` bytes can be the font, by its size: all there is to check in a font.
constexpr bool IsVgaFontSize(std::int64_t size) { return size == kFontBytes; }

// The font's bytes from `files`, or nothing and in `why` what is wrong with it.
std::optional<std::vector<std::uint8_t>> ReadVgaFont(const pc::HostFiles& files, std::string& why);
// The font in the folder `search` found it in (host::LookForDataFile and its kin), or nothing and
// in `why` the search's line when no folder holds it, or what is wrong with it and where.
std::optional<std::vector<std::uint8_t>> ReadFoundVgaFont(const host::DataFileSearch& search, std::string& why);

}  // namespace frontend
