#include "runtime/io_check.h"

#include <array>
#include <string_view>

#include "runtime/hardware.h"

namespace intro {

namespace {

// Writes `value`'s lowest `digits` digits in `base` at `at`, with leading zeros, and returns
// what follows them.
char* PutDigits(char* at, std::uint32_t value, int digits, std::uint32_t base) {
  for (int i = digits - 1; i >= 0; --i) {
    at[i] = "0123456789ABCDEF"[value % base];
    value /= base;
  }
  return at + digits;
}

char* PutText(char* at, std::string_view text) {
  for (const char c : text) *at++ = c;
  return at;
}

}  // namespace

void IoCheck(CodeAddress where) {
  std::uint16_t& ioResult = State().ioResult;
  const std::uint16_t code = ioResult;
  // Cleared at every check, because Record keeps an earlier nonzero result over a new one.
  ioResult = 0;
  if (code != 0) ErrorStop(code, where);
}

// The line has one length: three decimal digits and two 16-bit numbers of four hex digits.
void ErrorStop(std::uint16_t code, CodeAddress where) {
  std::array<char, 40> line{};
  char* end = PutText(line.data(), "Runtime error ");
  end = PutDigits(end, code % 1000u, 3, 10);
  end = PutText(end, " at ");
  end = PutDigits(end, where.segment, 4, 16);
  end = PutText(end, ":");
  end = PutDigits(end, where.offset, 4, 16);
  end = PutText(end, ".\r\n");
  BoundMachine().WriteStandardOutput({line.data(), static_cast<std::size_t>(end - line.data())});
  BoundMachine().Halt(code);
}

}  // namespace intro
