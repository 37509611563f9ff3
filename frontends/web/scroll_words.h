// The scroller's message for those who cannot see it scroll: its lines in the order the show
// scrolls them, each pictogram ("O", "A" to "J" in data/scroll_text.h) as its name in
// brackets, runs of spaces as one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

// What the pictogram `c` depicts (art/font.txt names them), or nothing for a character.
std::string_view PictogramName(char c);

std::string ScrollLineInWords(std::string_view line);
std::vector<std::string> ScrollTextInWords();

}  // namespace web
