#include "frontends/web/text_screen_html.h"

#include <cstdio>

#include "frontends/core/text_colours.h"
#include "pc/cp437.h"

namespace web {

namespace {

void AppendHex(std::string& out, const frontend::TextColour& c) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.r, c.g, c.b);
  out += hex;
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
  for (int row = 0; row < pc::kTextRows; ++row) {
    int current = -1;
    for (int column = 0; column < pc::kTextColumns; ++column) {
      const pc::TextCell& cell = screen[row * pc::kTextColumns + column];
      if (cell.attribute != current) {
        if (current >= 0) html += "</span>";
        OpenSpan(html, cell.attribute);
        current = cell.attribute;
      }
      AppendCharacter(html, cell.character);
    }
    html += "</span>\n";
  }
  return html;
}

}  // namespace web
