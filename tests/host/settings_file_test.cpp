// The settings file: where it is, and what reading and writing it keep.
#include "host/settings_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "host/utf8_names.h"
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

// A user folder beyond the ANSI code page, as Windows names them (C:\Users\Łukasz), reaches the
// path as it is named.
TEST(SettingsFile, AFolderNamedInUtf8IsTheFolderOfThatName) {
#ifdef _WIN32
  const std::string home = "C:/Users/\u0141ukasz \u03b2\u51fa";
  const std::string expected = home + "/boh-intro/settings";
#else
  const std::string home = "/home/\u0141ukasz \u03b2\u51fa";
  const std::string expected = home + "/.config/boh-intro/settings";
#endif
  const auto path = SettingsPathFor("boh-intro", nullptr, home.c_str());
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, PathFromUtf8(expected)) << Utf8Name(*path);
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

// Runs `work`, and ends the whole test program if it has not come back within a few seconds: a
// read that blocks is a failure to be seen, not a test run that never ends. A thread that came
// back is joined, so that it has ended wholly (its thread-local state too) before the program
// does.
void WithinSeconds(const std::string& what, const std::function<void()>& work) {
  std::packaged_task<void()> task(work);
  auto done = task.get_future();
  std::thread worker(std::move(task));
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
    std::fprintf(stderr, "%s did not finish within 5 seconds\n", what.c_str());
    std::_Exit(1);
  }
  worker.join();
  done.get();
}

std::filesystem::file_type TypeOf(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::symlink_status(file, ec).type();
}

void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Only a regular file of sane size is read, and nothing read is ever replaced: each case is the
// file, what reading it gives, and whether a new choice is written.
TEST(SettingsFile, ReadsOnlyARegularFileOfSaneSizeAndReplacesNothingItDidNotRead) {
  using Make = std::function<void(const std::filesystem::path& folder, const std::filesystem::path& file)>;
  struct Case {
    const char* name;
    Make make;
    std::optional<std::string> look;  // what Get("look") finds
    const char* skipped;              // a part of why the file is skipped, or nullptr when read
    bool replaced;                    // whether Set("look", "sharp") writes it
  };
  // A comment line that with `look=pixels` is just the largest file read; `look=sharp` in its
  // place is a byte shorter.
  const std::string filler = std::string(kLargestSettings - std::string("look=pixels\n").size() - 1, '#') + "\n";
  const Case cases[] = {
      {"a regular file", [](auto&, auto& file) { Write(file, "# mine\nlook=vga\n"); }, "vga", nullptr, true},
      {"no file yet", [](auto&, auto&) {}, std::nullopt, nullptr, true},
      {"a file of just the largest size", [&](auto&, auto& file) { Write(file, filler + "look=pixels\n"); }, "pixels",
       nullptr, true},
      {"a byte more than that", [&](auto&, auto& file) { Write(file, filler + "look=pixels\n\n"); }, std::nullopt,
       "larger than", false},
      {"a 1 MB file", [](auto&, auto& file) { Write(file, "look=vga\n" + std::string(1 << 20, '\n')); }, std::nullopt,
       "larger than", false},
      {"a folder", [](auto&, auto& file) { std::filesystem::create_directory(file); }, std::nullopt, "folder", false},
#ifndef _WIN32
      {"a FIFO with no writer", [](auto&, auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, std::nullopt,
       "a FIFO", false},
      {"a link to /dev/zero", [](auto&, auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
       std::nullopt, "character device", false},
      {"a link to /dev/urandom", [](auto&, auto& file) { std::filesystem::create_symlink("/dev/urandom", file); },
       std::nullopt, "character device", false},
      {"a link to a regular file",
       [](auto& folder, auto& file) {
         std::filesystem::create_directory(folder / "kept");
         Write(folder / "kept/real", "volume=3\nlook=pixels\n");
         std::filesystem::create_symlink("../kept/real", file);
       },
       "pixels", nullptr, true},
      {"a link to a link to a regular file",
       [](auto& folder, auto& file) {
         Write(folder / "real", "look=pixels\n");
         std::filesystem::create_symlink(folder / "real", folder / "middle");
         std::filesystem::create_symlink(folder / "middle", file);
       },
       "pixels", nullptr, true},
      {"a link to no file yet",
       [](auto& folder, auto& file) { std::filesystem::create_symlink(folder / "real", file); }, std::nullopt, nullptr,
       true},
      {"a link to itself", [](auto&, auto& file) { std::filesystem::create_symlink(file, file); }, std::nullopt,
       "cannot be read", false},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing_support::ScratchFolder folder("settings-kinds");
    const std::filesystem::path file = folder / "boh-intro/settings";
    std::filesystem::create_directories(file.parent_path());
    c.make(folder.path(), file);
    const auto typeBefore = TypeOf(file);
    const SettingsFile settings(file);
    WithinSeconds(c.name, [&] {
      SCOPED_TRACE(c.name);
      const SettingsText text = settings.Read();
      EXPECT_EQ(text.Get("look"), c.look);
      EXPECT_EQ(settings.Get("look"), c.look);
      if (c.skipped) {
        ASSERT_TRUE(text.skipped);
        EXPECT_NE(text.skipped->find(c.skipped), std::string::npos) << *text.skipped;
        EXPECT_NE(text.skipped->find(file.string()), std::string::npos) << *text.skipped;
        EXPECT_TRUE(text.lines.empty());
      } else {
        EXPECT_EQ(text.skipped, std::nullopt) << *text.skipped;
      }
      const auto failure = settings.Set("look", "sharp");
      if (c.replaced) {
        EXPECT_EQ(failure, std::nullopt) << *failure;
        EXPECT_EQ(settings.Get("look"), "sharp");
      } else {
        ASSERT_TRUE(failure);
        EXPECT_NE(failure->find("not replaced"), std::string::npos) << *failure;
      }
    });
    // A link stays a link, and whatever was not read stays as it was.
    if (typeBefore != std::filesystem::file_type::not_found) {
      EXPECT_EQ(TypeOf(file), typeBefore);
    }
    EXPECT_EQ(TypeOf(file.string() + ".new"), std::filesystem::file_type::not_found);
  }
}

// A choice that would make the file larger than is read is not written, as it would not be read.
TEST(SettingsFile, WritesNothingItWouldNotRead) {
  const testing_support::ScratchFolder folder("settings-full");
  const std::filesystem::path file = folder / "settings";
  const std::string full = std::string(kLargestSettings - std::string("look=vga\n").size() - 1, '#') + "\nlook=vga\n";
  Write(file, full);
  const SettingsFile settings(file);
  EXPECT_EQ(settings.Get("look"), "vga");
  const auto failure = settings.Set("look", "pixels");
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("larger than"), std::string::npos) << *failure;
  EXPECT_EQ(Contents(file), full);
  EXPECT_EQ(settings.Set("look", "vga"), std::nullopt);
  EXPECT_EQ(Contents(file), full);
}

#ifndef _WIN32
// Through a link the file it leads to is written, every other line of it kept, its permissions
// too; the link itself is left as it is.
TEST(SettingsFile, WritesThroughALink) {
  const testing_support::ScratchFolder folder("settings-link");
  std::filesystem::create_directories(folder / "dotfiles");
  std::filesystem::create_directories(folder / "config/boh-intro");
  Write(folder / "dotfiles/boh-intro", "# mine\nlook=vga\n");
  std::filesystem::permissions(folder / "dotfiles/boh-intro",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const std::filesystem::path link = folder / "config/boh-intro/settings";
  std::filesystem::create_symlink("../../dotfiles/boh-intro", link);
  const SettingsFile settings(link);
  EXPECT_EQ(settings.Set("look", "pixels"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), "../../dotfiles/boh-intro");
  EXPECT_EQ(Contents(folder / "dotfiles/boh-intro"), "# mine\nlook=pixels\n");
  EXPECT_EQ(std::filesystem::status(folder / "dotfiles/boh-intro").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_FALSE(std::filesystem::exists(folder / "dotfiles/boh-intro.new"));
  EXPECT_FALSE(std::filesystem::exists(folder / "config/boh-intro/settings.new"));
}

// A file that is there but cannot be read is said, and kept: writing it would lose its lines.
TEST(SettingsFile, KeepsAFileItCannotRead) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const testing_support::ScratchFolder folder("settings-unreadable");
  const std::filesystem::path file = folder / "settings";
  Write(file, "volume=3\nlook=vga\n");
  std::filesystem::permissions(file, std::filesystem::perms::owner_write);
  const SettingsFile settings(file);
  const SettingsText text = settings.Read();
  ASSERT_TRUE(text.skipped);
  EXPECT_NE(text.skipped->find("cannot be read"), std::string::npos) << *text.skipped;
  EXPECT_EQ(settings.Get("look"), std::nullopt);
  const auto failure = settings.Set("look", "sharp");
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("not replaced"), std::string::npos) << *failure;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read, std::filesystem::perm_options::add);
  EXPECT_EQ(Contents(file), "volume=3\nlook=vga\n");
}
#endif

}  // namespace
}  // namespace host
