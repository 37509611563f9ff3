// The frontend's log line for a show's end: the program's status and its output for a program
// that ended with an error, a stopped run's reason with no status, nothing for a clean end.
#include "frontends/libretro/end_line.h"

#include <gtest/gtest.h>

namespace {

using intro::Outcome;

TEST(EndLineTest, NamesTheStatusOrTheReasonApart) {
  const struct {
    const char* what;
    Outcome::Kind kind;
    int exitCode;
    const char* reason;
    const char* output;
    const char* line;  // none: nothing to log
  } cases[] = {
      {"a clean end", Outcome::Kind::kEnded, 0, "", "Hmm.. We need swapper!\r\n", nullptr},
      {"a runtime error", Outcome::Kind::kEnded, 100, "", "Runtime error 100 at 0262:008C.\r\n",
       "the show ended with status 100; its output: Runtime error 100 at 0262:008C."},
      {"an error with no output", Outcome::Kind::kEnded, 2, "", "", "the show ended with status 2"},
      {"a stopped run", Outcome::Kind::kStopped, 0, "std::bad_alloc", "text so far\r\n",
       "the show was stopped; the reason: std::bad_alloc"},
      {"a stopped run with no reason", Outcome::Kind::kStopped, 0, "", "", "the show was stopped, for no reason given"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> line = libretro_core::EndLine({c.kind, c.exitCode, c.reason}, c.output);
    EXPECT_EQ(line, c.line == nullptr ? std::nullopt : std::optional<std::string>(c.line));
  }
}

}  // namespace
