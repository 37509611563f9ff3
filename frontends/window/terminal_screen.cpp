#include "frontends/window/terminal_screen.h"


#include <array>
#include <cstdint>

#include "frontends/core/text_colours.h"
#include "frontends/core/text_screen_text.h"
#include "host/terminal.h"
#include "pc/cp437.h"

namespace window {

namespace {

void AppendColour(std::string& out, int selector, const frontend::TextColour& c) {
  out += std::to_string(selector) + ";2;" + std::to_string(c.r) + ';' + std::to_string(c.g) + ';' +
         std::to_string(c.b);
}

// Select Graphic Rendition for one attribute.
void AppendAttribute(std::string& out, std::uint8_t attribute) {
  out += "\x1b[";
  AppendColour(out, 38, frontend::ForegroundOf(attribute));
  out += ';';
  AppendColour(out, 48, frontend::BackgroundOf(attribute));
  out += 'm';
}

}  // namespace

std::string TextScreenForTerminal(const pc::TextScreen& screen, int cursorRow, int cursorColumn) {
  std::string out = "\x1b[2J\x1b[H";
  for (int row = 0; row < pc::kTextRows; ++row) {
    // Each row starts from the terminal's own colours, so one is never drawn in another's.
    int current = -1;
    for (int column = 0; column < pc::kTextColumns; ++column) {
      const pc::TextCell& cell = screen[row * pc::kTextColumns + column];
      if (cell.attribute != current) {
        AppendAttribute(out, cell.attribute);
        current = cell.attribute;
      }
      pc::AppendCp437AsUtf8(cell.character, out);
    }
    out += "\x1b[0m";
    // No line end after the last row: on a 25-row terminal it would scroll the first row away.
    if (row + 1 < pc::kTextRows) out += "\r\n";
  }
  out += "\x1b[" + std::to_string(cursorRow) + ';' + std::to_string(cursorColumn) + 'H';
  return out;
}

void DrawTextScreen(pc::Machine& machine, std::FILE* out) {
  const pc::TextScreen& screen = machine.vga().Text();
  const std::string text =
      host::IsTerminal(out)
          ? TextScreenForTerminal(screen, machine.console().CursorRow(), machine.console().CursorColumn())
          : frontend::TextScreenAsUtf8(screen);
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
}

}  // namespace window
