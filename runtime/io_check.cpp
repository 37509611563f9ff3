/*
 * Takes the pending result out of ioResult and, when it is not 0, prints its report and ends the
 * program through ErrorStop.
 */
#include "runtime/io_check.h"

#include <string>

#include "pc/number_text.h"
#include "runtime/hardware.h"

namespace intro {

void IoCheck(CodeAddress where) {
  std::uint16_t& ioResult = State().ioResult;
  const std::uint16_t code = ioResult;
  // Cleared at every check, because Record keeps an earlier nonzero result over a new one.
  ioResult = 0;
  if (code != 0) ErrorStop(code, where);
}

void ErrorStop(std::uint16_t code, CodeAddress where) {
  const std::string report = "Runtime error " + pc::Decimal(code % 1000u, 3) + " at " + pc::Hex(where.segment, 4) +
                             ":" + pc::Hex(where.offset, 4) + ".\r\n";
  BoundMachine().WriteStandardOutput(report);
  BoundMachine().Halt(code);
}

}  // namespace intro
