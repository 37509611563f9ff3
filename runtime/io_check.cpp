#include "runtime/io_check.h"

#include <cstdio>

#include "runtime/hardware.h"

namespace intro {

void IoCheck(CodeAddress where) {
  std::uint16_t& ioResult = State().ioResult;
  const std::uint16_t code = ioResult;
  ioResult = 0;
  if (code != 0) ErrorStop(code, where);
}

void ErrorStop(std::uint16_t code, CodeAddress where) {
  char report[48];
  std::snprintf(report, sizeof report, "Runtime error %03u at %04X:%04X.\r\n", code % 1000u,
                static_cast<unsigned>(where.segment), static_cast<unsigned>(where.offset));
  BoundMachine().WriteStandardOutput(report);
  BoundMachine().Halt(code);
}

}  // namespace intro
