/*
 * Turns the scroller's lines into plain words. ScrollTextInWords passes each line to
 * ScrollLineInWords, which looks up every character with PictogramName and keeps the bracketed
 * names apart from the text around them.
 */
#include "frontends/web/scroll_words.h"

#include <array>
#include <utility>

#include "data/scroll_text.h"

namespace web {

namespace {

constexpr std::array<std::pair<char, std::string_view>, 11> kPictograms = {{
    {'O', "smiley"},
    {'A', "heart"},
    {'B', "note"},
    {'C', "arrow"},
    {'D', "star"},
    {'E', "skull"},
    {'F', "diskette"},
    {'G', "joystick"},
    {'H', "lightning"},
    {'I', "diamond"},
    {'J', "flag"},
}};

void AppendPictogram(std::string& out, std::string_view name) {
  if (!out.empty() && out.back() != ' ') out += ' ';
  out += '(';
  out += name;
  out += ')';
}

}  // namespace

std::string_view PictogramName(char c) {
  for (const auto& [character, name] : kPictograms)
    if (character == c) return name;
  // Empty means plain text; ScrollLineInWords relies on this, so no entry in the table may have an
  // empty name.
  return {};
}

std::string ScrollLineInWords(std::string_view line) {
  std::string out;
  bool afterPictogram = false;
  for (const char c : line) {
    const std::string_view name = PictogramName(c);
    if (!name.empty()) {
      AppendPictogram(out, name);
      afterPictogram = true;
    } else if (c == ' ') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      afterPictogram = false;
    } else {
      // AppendPictogram puts a space only before the name, so the one after it is added here:
      // "XAY" becomes "X (heart) Y".
      if (afterPictogram) out += ' ';
      out += c;
      afterPictogram = false;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> ScrollTextInWords() {
  std::vector<std::string> lines;
  for (const auto& line : intro::ScrollText) lines.push_back(ScrollLineInWords(line.View()));
  return lines;
}

}  // namespace web
