// The looks' names as the help texts, messages and manual pages give them: all from the one
// list in frontends/looks/looks.h, so a look added there shows up in each or fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "frontends/looks/looks.h"

namespace frontend {
namespace {

TEST(LookWords, ListTheLooksInTheKeysOrder) {
  const struct {
    std::string what, got, expected;
  } cases[] = {
      {"usage lines", std::string(LookNames()), "sharp|vga|pixels"},
      {"messages", LookNamesInWords(), "sharp, vga or pixels"},
      {"an option's help", LookNamesInWords(true), "sharp (default), vga or pixels"},
      {"the window's look key", LookCycle(), "sharp, vga (scan lines), pixels"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

std::string Page(const std::string& path) {
  std::ifstream in(std::string(INTRO_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Where a manual page sets `name` in bold, last before `end`, or npos: as "\fBname\fP" within a
// line, or as the word of a ".B" line or the first of a ".BR" line.
std::size_t LastBold(const std::string& page, std::string_view name, std::size_t end) {
  std::size_t last = std::string::npos;
  for (const std::string& form :
       {"\\fB" + std::string(name) + "\\fP", "\n.B " + std::string(name) + "\n", "\n.BR " + std::string(name) + " "}) {
    const std::size_t at = page.rfind(form, end);
    if (at != std::string::npos && (last == std::string::npos || at > last)) last = at;
  }
  return last;
}

// Each page names every look in bold, and the look it calls the default is the default.
TEST(LookWords, ManualPagesNameEveryLookAndTheDefault) {
  for (const char* path : {"frontends/window/boh-intro.1", "frontends/capture/boh-intro-capture.1"}) {
    const std::string page = Page(path);
    ASSERT_FALSE(page.empty()) << path;
    for (const Look look : kLooks) {
      EXPECT_NE(LastBold(page, LookName(look), std::string::npos), std::string::npos) << path << ": " << LookName(look);
    }
    const std::size_t defaultSaid = page.find("(the default");
    ASSERT_NE(defaultSaid, std::string::npos) << path;
    Look nearest = kLooks[0];
    std::size_t nearestAt = 0;
    for (const Look look : kLooks) {
      const std::size_t at = LastBold(page, LookName(look), defaultSaid);
      if (at != std::string::npos && at >= nearestAt) {
        nearest = look;
        nearestAt = at;
      }
    }
    EXPECT_EQ(LookName(nearest), LookName(kDefaultLook)) << path;
  }
}

// The page shows its first frames before the show's C++ hands it the looks' names: the look it
// names until then is the default.
TEST(LookWords, ThePageStartsInTheDefaultLook) {
  const std::string page = Page("frontends/web/index.html");
  ASSERT_FALSE(page.empty());
  const std::string name(LookName(kDefaultLook));
  EXPECT_NE(page.find("data-look=\"" + name + "\""), std::string::npos);
  EXPECT_NE(page.find("id=\"look\" aria-label=\"Look\"><span>" + name + "</span>"), std::string::npos);
}

}  // namespace
}  // namespace frontend
