// The 80x25 text screen as text: 25 lines of UTF-8, every column kept.
#pragma once

#include <string>

#include "pc/vga.h"

namespace frontend {

std::string TextRowAsUtf8(const pc::TextScreen& screen, int row);  // row from 0
std::string TextScreenAsUtf8(const pc::TextScreen& screen);        // 25 lines, each ending "\n"

}  // namespace frontend
