#include "frontends/shared/terminal_screen.h"

#include <array>
#include <cstdint>

#include "frontends/shared/text_colours.h"
#include "frontends/shared/text_runs.h"
#include "frontends/shared/text_screen_text.h"
#include "host/console_screen.h"
#include "host/terminal.h"
#include "pc/cp437.h"

namespace frontend {

namespace {

void AppendColour(std::string& out, int selector, const frontend::Rgb& c) {
  out += std::to_string(selector) + ";2;" + std::to_string(c.r) + ';' + std::to_string(c.g) + ';' + std::to_string(c.b);
}

// Select Graphic Rendition for one attribute.
void AppendAttribute(std::string& out, std::uint8_t attribute) {
  out += "\x1b[";
  AppendColour(out, 38, ForegroundOf(attribute));
  out += ';';
  AppendColour(out, 48, BackgroundOf(attribute));
  out += 'm';
}

}  // namespace

std::string TextScreenForTerminal(const pc::TextScreen& screen, int cursorRow, int cursorColumn) {
  std::string out = "\x1b[2J\x1b[H";
  ForEachTextRun(screen, [&out](const TextRun& run) {
    AppendAttribute(out, run.attribute);
    for (const pc::TextCell& cell : run.cells) pc::AppendCp437AsUtf8(cell.character, out);
    if (!run.EndsRow()) return;
    // Each row ends in the terminal's own colours, so one is never drawn in another's.
    out += "\x1b[0m";
    // No line end after the last row: on a 25-row terminal it would scroll the first row away.
    if (run.row + 1 < pc::kTextRows) out += "\r\n";
  });
  out += "\x1b[" + std::to_string(cursorRow) + ';' + std::to_string(cursorColumn) + 'H';
  return out;
}

bool WriteTextScreen(pc::Machine& machine, std::FILE* out) {
  const pc::TextScreen& screen = machine.vga().Text();
  if (host::DrawOnConsole(out, screen, machine.console().CursorRow(), machine.console().CursorColumn())) return true;
  const std::string text = host::TakesColourCodes(out) ? TextScreenForTerminal(screen, machine.console().CursorRow(),
                                                                               machine.console().CursorColumn())
                                                       : TextScreenAsUtf8(screen);
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fflush(out) == 0 && written;
}

}  // namespace frontend
