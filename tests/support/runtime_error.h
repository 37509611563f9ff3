// Expects `action` to stop the program through the error stop with `code`: the exit code and the
// one report line on standard output.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "pc/machine.h"

namespace testing_support {

template <typename Action>
void ExpectRuntimeError(const pc::Machine& machine, int code, Action action) {
  try {
    action();
    ADD_FAILURE() << "the program should stop with code " << code;
    return;
  } catch (const pc::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, code);
  }
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "Runtime error %03d at ", code);
  const std::regex report(std::string("^") + prefix + "[0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$");
  EXPECT_TRUE(std::regex_match(machine.StandardOutputText(), report)) << machine.StandardOutputText();
}

}  // namespace testing_support
