// A 320x200 frame of colour indices as an indexed PNG with the frame's own 256 colours, so that
// a viewer sees exactly what the display showed: the capture's dumps and the window's
// screenshots both go through here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "frontends/common/frame_colours.h"

namespace frontend {

// Writes the frame to `out`, an open file named `name` in messages; throws std::runtime_error
// naming it when encoding or writing fails. The file stays open: the caller closes it.
void WriteIndexedPng(std::FILE* out, const std::string& name, const std::uint8_t* pixels, const Palette8& palette);
// The same into a new or replaced file.
void WriteIndexedPng(const std::filesystem::path& file, const std::uint8_t* pixels, const Palette8& palette);

}  // namespace frontend
