#include "frontends/shared/terminal_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frontends/shared/text_screen_text.h"
#include "host/memory_files.h"

namespace frontend {
namespace {

constexpr const char* kDarkGrey = "\x1b[38;2;85;85;85;48;2;0;0;0m";
constexpr const char* kWhiteOnBlue = "\x1b[38;2;255;255;255;48;2;0;0;170m";
constexpr const char* kLightGrey = "\x1b[38;2;170;170;170;48;2;0;0;0m";
constexpr const char* kReset = "\x1b[0m";

pc::TextScreen ScreenOf(std::uint8_t attribute) {
  pc::TextScreen screen;
  screen.fill(pc::TextCell{pc::kBlank, attribute});
  return screen;
}

void Put(pc::TextScreen& screen, int row, int column, std::string_view text, std::uint8_t attribute) {
  for (char c : text) screen[row * pc::kTextColumns + column++] = {static_cast<std::uint8_t>(c), attribute};
}

std::string Row(const std::string& out, int row) {
  std::size_t start = out.find("\x1b[H") + 3;
  for (int r = 0; r < row; ++r) start = out.find("\r\n", start) + 2;
  const std::size_t end = out.find("\r\n", start);
  return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(TextScreenForTerminal, ClearsFirstAndPutsTheCursorLast) {
  const std::string out = TextScreenForTerminal(ScreenOf(0x07), 24, 1);
  EXPECT_EQ(out.rfind("\x1b[2J\x1b[H", 0), 0u);
  EXPECT_TRUE(out.ends_with("\x1b[24;1H"));
  // 25 rows, 24 line ends between them and none after the last, each row reset at its end.
  EXPECT_EQ(Count(out, "\r\n"), 24u);
  EXPECT_EQ(Count(out, kReset), 25u);
}

// A row is coloured from its first cell and again only where the attribute changes; block
// characters come out as their Unicode forms.
TEST(TextScreenForTerminal, ColoursARowOnlyWhereTheAttributeChanges) {
  pc::TextScreen screen = ScreenOf(0x08);
  Put(screen, 18, 0, "\xDB\xDC\xDF", 0x1F);
  Put(screen, 18, 3, "AB", 0x1F);
  const std::string row = Row(TextScreenForTerminal(screen, 24, 1), 18);
  EXPECT_EQ(row, std::string(kWhiteOnBlue) + "\u2588\u2584\u2580AB" + kDarkGrey + std::string(75, ' ') + kReset);
}

struct AttributeCase {
  std::uint8_t attribute;
  const char* sgr;
};

// Foreground from the low four bits, background from bits 4-6; the blink bit is left out.
TEST(TextScreenForTerminal, UsesTheVgaTextColours) {
  const AttributeCase cases[] = {
      {0x07, kLightGrey},
      {0x08, kDarkGrey},
      {0x1F, kWhiteOnBlue},
      {0x4E, "\x1b[38;2;255;255;85;48;2;170;0;0m"},
      {0x62, "\x1b[38;2;0;170;0;48;2;170;85;0m"},
      {0xF0, "\x1b[38;2;0;0;0;48;2;170;170;170m"},
  };
  for (const AttributeCase& c : cases) {
    const std::string row = Row(TextScreenForTerminal(ScreenOf(c.attribute), 1, 1), 0);
    EXPECT_EQ(row, std::string(c.sgr) + std::string(80, ' ') + kReset) << int{c.attribute};
  }
}

// Not a terminal: the plain lines and no escape codes at all.
TEST(WriteTextScreen, WritesPlainLinesWhenNotATerminal) {
  pc::Machine machine(std::make_shared<host::MemoryFiles>());
  machine.console().SetAttribute(0x1F);
  machine.console().SetCursor(8, 18);
  machine.console().WriteString("Hmm.. \xDB");
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  WriteTextScreen(machine, file);
  std::rewind(file);
  std::string written;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) written += static_cast<char>(c);
  std::fclose(file);
  EXPECT_EQ(written, frontend::TextScreenAsUtf8(machine.vga().Text()));
  EXPECT_EQ(written.find('\x1b'), std::string::npos);
  EXPECT_NE(written.find("Hmm.. \u2588"), std::string::npos);
}

}  // namespace
}  // namespace frontend
