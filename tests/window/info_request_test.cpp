/*
 * Calls InfoRequested with made-up command lines and checks whether it gives a text to print, and
 * how that text begins or which keys it names.
 */
#include "frontends/window/info_request.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(InfoRequest, OnlyHelpAndVersionAreAnsweredAndTheFirstOfThemWins) {
  struct Case {
    std::vector<const char*> arguments;  // after the program's name
    const char* startsWith;              // nullptr: the show plays
  };
  // "-h" and a bare "help" do not count as requests, and a stray argument before a real one does
  // not hide it. The two last rows differ in order, to show that position decides and not a fixed
  // preference.
  const Case cases[] = {
      {{}, nullptr},
      {{"--fullscreen", "-h", "help"}, nullptr},
      {{"--version"}, "boh-intro " INTRO_VERSION "\n"},
      {{"--help"}, "Usage: boh-intro\n"},
      {{"stray", "--version", "--help"}, "boh-intro " INTRO_VERSION "\n"},
      {{"--help", "--version"}, "Usage: boh-intro\n"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"boh-intro"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    // No null pointer closes this argv, so the count is the only end it gives.
    const auto info = window::InfoRequested(static_cast<int>(argv.size()), argv.data());
    const std::string label = c.arguments.empty() ? "(none)" : c.arguments.front();
    if (c.startsWith == nullptr) {
      EXPECT_FALSE(info) << label;
    } else {
      ASSERT_TRUE(info) << label;
      // rfind from position 0 can match only at the very start, so 0 means "begins with".
      EXPECT_EQ(info->rfind(c.startsWith, 0), 0u) << label << ": " << *info;
    }
  }
}

// Every key the window answers is in its help, as in its manual page.
TEST(InfoRequest, TheHelpNamesEveryKeyOfTheWindow) {
  const char* argv[] = {"boh-intro", "--help"};
  const auto help = window::InfoRequested(2, argv);
  ASSERT_TRUE(help);
  for (const char* key : {"Esc", "Alt+Enter", "Ctrl+Pause/Break", "Ctrl+F5"}) {
    EXPECT_NE(help->find(key), std::string::npos) << key;
  }
}

}  // namespace
