/*
 * Builds the page's HTML from runs of cells that share an attribute: a run opens a span in its
 * colours, and its characters are escaped or converted from CP437.
 */
#include "frontends/web/text_screen_html.h"

#include "frontends/shared/text_colours.h"
#include "frontends/shared/text_runs.h"
#include "pc/cp437.h"
#include "pc/number_text.h"

namespace web {

namespace {

void AppendHex(std::string& out, const frontend::Rgb& c) {
  out += '#';
  // Two digits for each component, zero-padded, since a CSS colour of this form needs six in all.
  for (const std::uint8_t component : {c.r, c.g, c.b}) out += pc::PaddedNumber(component, 2, 16, false);
}

void OpenSpan(std::string& out, std::uint8_t attribute) {
  out += "<span style=\"color:";
  AppendHex(out, frontend::ForegroundOf(attribute));
  out += ";background:";
  AppendHex(out, frontend::BackgroundOf(attribute));
  out += "\">";
}

// The three characters HTML would read as markup; everything else is text as it stands.
void AppendCharacter(std::string& out, std::uint8_t c) {
  switch (c) {
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '&':
      out += "&amp;";
      break;
    default:
      pc::AppendCp437AsUtf8(c, out);
  }
}

}  // namespace

std::string TextScreenAsHtml(const pc::TextScreen& screen) {
  std::string html;
  frontend::ForEachTextRun(screen, [&html](const frontend::TextRun& run) {
    // A span is closed by the next run of its row, or by the row's end. Runs starting at columns 0
    // and 30 give two spans and one line break, which stays outside them.
    if (run.firstColumn > 0) html += "</span>";
    OpenSpan(html, run.attribute);
    for (const pc::TextCell& cell : run.cells) AppendCharacter(html, cell.character);
    if (run.EndsRow()) html += "</span>\n";
  });
  return html;
}

}  // namespace web
