#include "runtime/io_check.h"

#include <cstdio>

#include "runtime/hardware.h"

namespace intro {

namespace {
// The show's code as one segment; the offset is the line the check stands on.
constexpr std::uint16_t kCodeSegment = 0x0000;
}

void IoCheck(std::source_location where) {
  std::uint16_t& ioResult = State().ioResult;
  const std::uint16_t code = ioResult;
  ioResult = 0;
  if (code != 0) ErrorStop(code, where);
}

void ErrorStop(std::uint16_t code, std::source_location where) {
  char report[48];
  std::snprintf(report, sizeof report, "Runtime error %03u at %04X:%04X.\r\n", code % 1000u, kCodeSegment,
                static_cast<unsigned>(where.line() & 0xFFFF));
  BoundMachine().WriteStandardOutput(report);
  BoundMachine().Halt(code);
}

}  // namespace intro
