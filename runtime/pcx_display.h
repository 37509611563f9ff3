// PCX picture display: one whole-file read into a heap buffer, then run-length decoding straight
// into screen memory, row by row (runtime/pcx_decoder.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/pcx_decoder.h"
#include "show_state/show_machine.h"

namespace intro {

void ShowPcx(std::string_view name);
void ReadPcxFile(std::string_view name, MemoryAddress buffer);
// Decodes onto the card's screen memory, each write costing what it costs on the card.
void DecodePcx(std::int16_t x0, std::int16_t y0, const PcxBuffer& buffer);

}  // namespace intro
