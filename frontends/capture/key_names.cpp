#include "frontends/capture/key_names.h"

#include <array>
#include <charconv>
#include <utility>

namespace capture {

namespace {

constexpr std::array<std::pair<std::string_view, std::uint8_t>, 19> kNamedKeys = {{
    {"esc", 0x01},  {"enter", 0x1C}, {"space", 0x39}, {"up", 0x48},   {"down", 0x50},
    {"left", 0x4B}, {"right", 0x4D}, {"f1", 0x3B},    {"f2", 0x3C},   {"f3", 0x3D},
    {"f4", 0x3E},   {"f5", 0x3F},    {"f6", 0x40},    {"f7", 0x41},   {"f8", 0x42},
    {"f9", 0x43},   {"f10", 0x44},   {"tab", 0x0F},   {"backspace", 0x0E},
}};

// Letters by make code, in the order of the keyboard's rows.
constexpr std::string_view kLetterRows[3] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr std::uint8_t kLetterRowStart[3] = {0x10, 0x1E, 0x2C};

std::optional<std::uint8_t> Hex(std::string_view text) {
  if (text.size() < 3 || text.size() > 4 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
    return std::nullopt;
  }
  unsigned value = 0;
  const auto digits = text.substr(2);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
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
    if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(0x02 + (c - '1'));
    if (c == '0') return 0x0B;
    for (int row = 0; row < 3; ++row) {
      const auto at = kLetterRows[row].find(c);
      if (at != std::string_view::npos) return static_cast<std::uint8_t>(kLetterRowStart[row] + at);
    }
    return std::nullopt;
  }
  return Hex(name);
}

}  // namespace capture
