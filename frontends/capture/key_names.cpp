/*
 * Finds a make code in three steps: the table of named keys, then a single character as a digit or
 * letter, then hex. Matching is case-sensitive outside hex, so "Esc" and "A" give nullopt, as does
 * whatever no step knows.
 */
#include "frontends/capture/key_names.h"

#include <array>
#include <charconv>
#include <utility>

#include "pc/keyboard.h"

namespace capture {

namespace {

namespace scan = pc::scan;

// The count must equal the entries: a spare pair would have an empty name and code 0, and an empty
// name would match it.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 19> kNamedKeys = {{
    {"esc", scan::kEsc},
    {"enter", scan::kEnter},
    {"space", scan::kSpace},
    {"up", scan::kUp},
    {"down", scan::kDown},
    {"left", scan::kLeft},
    {"right", scan::kRight},
    {"f1", scan::kF1},
    {"f2", scan::kF2},
    {"f3", scan::kF3},
    {"f4", scan::kF4},
    {"f5", scan::kF5},
    {"f6", scan::kF6},
    {"f7", scan::kF7},
    {"f8", scan::kF8},
    {"f9", scan::kF9},
    {"f10", scan::kF10},
    {"tab", scan::kTab},
    {"backspace", scan::kBackspace},
}};

// Letters by make code, in the order of the keyboard's rows; the digits' row runs 1 to 9, then 0.
constexpr std::string_view kLetterRows[3] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
// Codes run on along a row, so 'e', at index 2 of the first, is kQ + 2.
constexpr std::uint8_t kLetterRowStart[3] = {scan::kQ, scan::kA, scan::kZ};

std::optional<std::uint8_t> Hex(std::string_view text) {
  if (text.size() < 3 || text.size() > 4 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
    return std::nullopt;
  }
  unsigned value = 0;
  const auto digits = text.substr(2);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // The end check refuses "0x1g", where parsing stops early; codes above 0x7F are refused because
  // set 1 marks a release with the top bit.
  if (error != std::errc{} || end != digits.data() + digits.size() || value == 0 || value > 0x7F) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::optional<std::uint8_t> MakeCodeForKeyName(std::string_view name) {
  for (const auto& [key, code] : kNamedKeys) {
    if (key == name) return code;
  }
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(scan::k1 + (c - '1'));
    if (c == '0') return scan::k0;
    for (int row = 0; row < 3; ++row) {
      const auto at = kLetterRows[row].find(c);
      if (at != std::string_view::npos) return static_cast<std::uint8_t>(kLetterRowStart[row] + at);
    }
    return std::nullopt;
  }
  return Hex(name);
}

}  // namespace capture
