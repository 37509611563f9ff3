// The 80x25 text screen as HTML for the page: 25 lines of text (for a <pre>), each run of cells of
// one attribute a <span> in its foreground and background colour, CP437 as Unicode, so the text
// can be selected and copied as it reads on the screen.
#pragma once

#include <string>

#include "pc/vga.h"

namespace web {

std::string TextScreenAsHtml(const pc::TextScreen& screen);

}  // namespace web
