// PCX picture display: one whole-file read into a heap buffer, then run-length decoding straight
// into screen memory, row by row (runtime/pcx_decoder.h).
#pragma once

#include <cstdint>
#include <string>

#include "runtime/pcx_decoder.h"

namespace intro {

void ShowPcx(const std::string& name);
void ReadPcxFile(const std::string& name, std::uint8_t* buffer);
// Decodes onto the card's screen memory, each write costing what it costs on the card.
void DecodePcx(std::int16_t x0, std::int16_t y0, const PcxBuffer& buffer);

}  // namespace intro
