/*
 * Turns text screen cells into UTF-8 row by row, keeping only their characters; a line may hold
 * more bytes than columns, as one CP437 character can take several.
 */
#include "frontends/shared/text_screen_text.h"

#include "pc/cp437.h"

namespace frontend {

std::string TextRowAsUtf8(const pc::TextScreen& screen, int row) {
  std::string line;
  for (int column = 0; column < pc::kTextColumns; ++column) {
    pc::AppendCp437AsUtf8(screen[row * pc::kTextColumns + column].character, line);
  }
  return line;
}

std::string TextScreenAsUtf8(const pc::TextScreen& screen) {
  std::string text;
  for (int row = 0; row < pc::kTextRows; ++row) {
    text += TextRowAsUtf8(screen, row);
    text += '\n';
  }
  return text;
}

}  // namespace frontend
