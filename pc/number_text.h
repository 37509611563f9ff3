// Numbers as the period's messages and the trace write them: zero-padded, in upper-case hex or in
// decimal. Written out digit by digit rather than through the printf family, whose formatter
// would be the largest single piece of the page's WebAssembly.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// `value`'s lowest `digits` digits in base `base` (10 or 16), with leading zeros; at least
// `digits` digits, more where the value needs them.
inline std::string PaddedNumber(std::uint32_t value, int digits, std::uint32_t base, bool upper = true) {
  const char* figures = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  do {
    text.insert(text.begin(), figures[value % base]);
    value /= base;
  } while (value != 0);
  if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
  return text;
}
inline std::string Hex(std::uint32_t value, int digits) { return PaddedNumber(value, digits, 16); }
inline std::string Decimal(std::uint32_t value, int digits = 1) { return PaddedNumber(value, digits, 10); }

}  // namespace pc
