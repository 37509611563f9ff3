/*
 * Makes a name fit for a one-line message. A scan for control characters decides whether the name
 * keeps its own bytes or is rebuilt one byte at a time with escapes.
 */
#include "frontends/capture/recording/shown_name.h"

#include <algorithm>
#include <string_view>

#include "host/utf8_names.h"

namespace capture {

namespace {

bool IsControl(char c) {
  // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as below 0x20.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

std::string Escaped(std::string_view name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown = "$'";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\\' || c == '\'') {
      // A bare quote would end the quoting early, and a bare backslash would start an escape.
      shown += '\\';
      shown += c;
    } else if (IsControl(c)) {
      shown += "\\x";
      // High half first: byte 0x1b becomes \x1b.
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xf];
    } else {
      shown += c;
    }
  }
  shown += '\'';
  return shown;
}

bool NeedsEscapes(std::string_view name) { return std::any_of(name.begin(), name.end(), IsControl); }

}  // namespace

std::string ShownName(const std::string& name) { return NeedsEscapes(name) ? Escaped(name) : name; }

std::string ShownName(const std::filesystem::path& name) { return ShownName(host::Utf8Name(name)); }

std::string QuotedName(const std::string& name) {
  if (NeedsEscapes(name)) return Escaped(name);
  std::string quoted(1, '\'');
  quoted += name;
  quoted += '\'';
  return quoted;
}

}  // namespace capture
