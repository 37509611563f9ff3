#include "runtime/dos_file.h"

#include <gtest/gtest.h>

namespace {

// The codes the run-time library reports; the table of host errors in docs/picture.md ends in these.
TEST(RuntimeErrorFor, KeepsDosCodesAndMovesADevicesTroubleTo150To162) {
  struct Case {
    std::uint16_t dos;
    std::uint16_t runtime;
  };
  const Case cases[] = {{0, 0},    {2, 2},    {3, 3},    {4, 4},    {5, 5},    {6, 6},   {18, 18},
                        {19, 150}, {21, 152}, {25, 156}, {30, 161}, {31, 162}, {32, 32}, {100, 100}};
  for (const Case& c : cases) EXPECT_EQ(intro::RuntimeErrorFor(c.dos), c.runtime) << c.dos;
}

}  // namespace
