// PCX palette load: the file's last 768 bytes, shifted down to the DAC's six bits and loaded
// with one block DAC set.
#pragma once

#include <string_view>

#include "data/picture_layout.h"

namespace intro {

void LoadPcxPalette(std::string_view name);

}  // namespace intro
