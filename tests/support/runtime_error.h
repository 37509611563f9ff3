// Expects `action` to stop the program through the error stop with `code` at the call site
// `where`: the exit code and the one report line on standard output.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pc/machine.h"
#include "runtime/error_sites.h"

namespace testing_support {

template <typename Action>
void ExpectRuntimeError(const pc::Machine& machine, int code, intro::CodeAddress where, Action action) {
  try {
    action();
    ADD_FAILURE() << "the program should stop with code " << code;
    return;
  } catch (const pc::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, code);
  }
  char report[48];
  std::snprintf(report, sizeof report, "Runtime error %03d at %04X:%04X.\r\n", code, where.segment, where.offset);
  EXPECT_EQ(machine.StandardOutputText(), report);
}

}  // namespace testing_support
