// The settings file: where it is, and what reading and writing it keep.
#include "host/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/scratch_folder.h"

namespace host {
namespace {

TEST(SettingsFile, LivesInTheXdgConfigurationFolder) {
  struct Case {
    const char* configHome;
    const char* home;
    std::optional<std::filesystem::path> path;
  };
#ifdef _WIN32
  // `home` is %APPDATA% there, which holds the program's folder itself.
  const Case cases[] = {
      {"C:/c", "C:/h", "C:/c/boh-intro/settings"},
      {nullptr, "C:/h", "C:/h/boh-intro/settings"},
      {"", "C:/h", "C:/h/boh-intro/settings"},
      {"relative/c", "C:/h", "C:/h/boh-intro/settings"},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
  };
#else
  const Case cases[] = {
      {"/c", "/h", "/c/boh-intro/settings"},
      {nullptr, "/h", "/h/.config/boh-intro/settings"},
      {"", "/h", "/h/.config/boh-intro/settings"},
      {"relative/c", "/h", "/h/.config/boh-intro/settings"},  // the XDG rules ignore a relative one
      {nullptr, nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
  };
#endif
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsPathFor("boh-intro", c.configHome, c.home), c.path)
        << (c.configHome ? c.configHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A value is written in place of the key's lines, every other line kept, the folders made.
TEST(SettingsFile, WritesOneKeyAndKeepsTheRest) {
  const testing_support::ScratchFolder folder("settings");
  const SettingsFile settings(folder / "config/boh-intro/settings");
  EXPECT_EQ(settings.Get("look"), std::nullopt);
  EXPECT_EQ(settings.Set("look", "vga"), std::nullopt);
  EXPECT_EQ(settings.Get("look"), "vga");
  {
    std::ofstream out(*settings.Path(), std::ios::app);
    out << "# a note\nvolume = 3\nlook = pixels \n";
  }
  EXPECT_EQ(settings.Get("look"), "pixels");  // the last line counts
  EXPECT_EQ(settings.Get("volume"), "3");
  EXPECT_EQ(settings.Set("look", "sharp"), std::nullopt);
  EXPECT_EQ(Contents(*settings.Path()), "# a note\nvolume = 3\nlook=sharp\n");
}

// A folder that cannot be made or written is a message, never an exception.
TEST(SettingsFile, SaysWhatCouldNotBeWritten) {
  const testing_support::ScratchFolder folder("settings-blocked");
  std::ofstream(folder / "file") << "not a folder";
  const SettingsFile settings(folder / "file/boh-intro/settings");
  EXPECT_EQ(settings.Get("look"), std::nullopt);
  const auto failure = settings.Set("look", "vga");
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("cannot make"), std::string::npos) << *failure;
  EXPECT_TRUE(SettingsFile(std::nullopt).Set("look", "vga"));
}

}  // namespace
}  // namespace host
