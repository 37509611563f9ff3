#include "frontends/web/end_screen.h"

#include <algorithm>

namespace web {

namespace {

void NextRow(pc::TextScreen& screen, Cursor& at) {
  if (++at.row < pc::kTextRows) return;
  at.row = pc::kTextRows - 1;
  std::copy(screen.begin() + pc::kTextColumns, screen.end(), screen.begin());
  std::fill(screen.end() - pc::kTextColumns, screen.end(), pc::TextCell{});
}

}  // namespace

// A teletype: carriage return and line feed move the cursor, every other byte is a character
// that keeps the colour of its cell; a full row wraps.
pc::TextScreen EndScreen(const pc::TextScreen& screen, Cursor at, std::string_view standardOutput) {
  pc::TextScreen out = screen;
  for (const char c : standardOutput) {
    if (c == '\r') {
      at.column = 0;
    } else if (c == '\n') {
      NextRow(out, at);
    } else {
      out[at.row * pc::kTextColumns + at.column].character = static_cast<std::uint8_t>(c);
      if (++at.column == pc::kTextColumns) {
        at.column = 0;
        NextRow(out, at);
      }
    }
  }
  return out;
}

pc::TextScreen EndScreenAfterGraphics(std::string_view standardOutput) {
  return EndScreen(pc::TextScreen{}, Cursor{}, standardOutput);
}

}  // namespace web
