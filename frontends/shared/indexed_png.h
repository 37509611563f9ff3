// A 320x200 frame of colour indices as an indexed PNG with the frame's own 256 colours, so that
// a viewer sees exactly what the display showed: the capture's dumps and the window's
// screenshots both go through here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "frontends/shared/frame_colours.h"

namespace frontend {

// The PNG file's bytes; throws std::runtime_error when libpng fails. Encoded in memory, so each
// caller writes and checks the file as it writes every other one.
std::string EncodeIndexedPng(const std::uint8_t* pixels, const Palette8& palette);
// Writes the frame to `out`, an open file named `name` in messages; throws std::runtime_error
// naming it when encoding or writing fails. The file stays open: the caller closes it.
void WriteIndexedPng(std::FILE* out, const std::string& name, const std::uint8_t* pixels, const Palette8& palette);

}  // namespace frontend
