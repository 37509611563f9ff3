/*
 * Appends one code page 437 character to a string as one to three UTF-8 bytes, by way of a table
 * of Unicode values.
 */
#include "pc/cp437.h"

namespace pc {

void AppendCp437AsUtf8(std::uint8_t c, std::string& out) {
  const char16_t u = kCp437ToUnicode[c];
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    // For example, 0x2588 becomes E2 96 88.
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

}  // namespace pc
