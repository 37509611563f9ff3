/*
 * Checks how the capture tool's command line is read, from the text of one value up to a whole
 * argument list. The value parsers get good and bad text and answer with an empty or false result
 * on failure. The last two tests build an argv with the program's name as word 0 for
 * ParseCaptureOptions, which also reports failure through its status argument.
 */
#include "frontends/capture/capture_options.h"

#include <gtest/gtest.h>

#include "frontends/capture/key_names.h"

namespace {

using capture::MakeCodeForKeyName;
using capture::ParseKeyOption;
using capture::ParseTimeOfDay;
using capture::ParseWaitList;
using Kind = pc::KeyEvent::Kind;

// The form has fixed widths: a one-digit hour or missing hundredths fail the text, as does a value
// past its range, such as hour 24.
TEST(CaptureOptions, TimeOfDay) {
  const auto t = ParseTimeOfDay("23:59:58.07");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->hours, 23);
  EXPECT_EQ(t->minutes, 59);
  EXPECT_EQ(t->seconds, 58);
  EXPECT_EQ(t->hundredths, 7);
  for (const char* bad : {"24:00:00.00", "12:60:00.00", "12:00:61.00", "1:00:00.00", "12:00:00", "12:00:00.0a", ""}) {
    EXPECT_FALSE(ParseTimeOfDay(bad)) << bad;
  }
}

TEST(CaptureOptions, WaitLists) {
  const auto list = ParseWaitList("446,450-460,5");
  ASSERT_TRUE(list);
  capture::CaptureOptions options;
  options.dumps = *list;
  // A range takes in both its ends: 450-460 dumps at 450 and 460 but not at 449 or 461. The list
  // need not be sorted.
  for (const std::uint64_t wait : {5u, 446u, 450u, 455u, 460u}) EXPECT_TRUE(options.DumpsAt(wait)) << wait;
  for (const std::uint64_t wait : {4u, 447u, 449u, 461u}) EXPECT_FALSE(options.DumpsAt(wait)) << wait;
  // Waits count from 1, so 0 is refused. A range needs both ends, the smaller first, and one bad
  // item fails the whole list.
  for (const char* bad : {"", "0", "5-", "-5", "9-3", "1,,2", "a", "1-445x"}) EXPECT_FALSE(ParseWaitList(bad)) << bad;
}

TEST(CaptureOptions, KeyEvents) {
  struct Case {
    const char* text;
    std::vector<pc::KeyEvent> events;
  };
  // A tap becomes two events at one wait, and a break leaves the make code 0. The name 0 means the
  // digit key, 0x0B, not code 0.
  const Case cases[] = {
      {"7:down:esc", {{Kind::kDown, 0x01}}},
      {"7:up:a", {{Kind::kUp, 0x1E}}},
      {"7:tap:space", {{Kind::kDown, 0x39}, {Kind::kUp, 0x39}}},
      {"7:break", {{Kind::kCtrlBreak, 0}}},
      {"7:down:0x2e", {{Kind::kDown, 0x2E}}},
      {"7:down:f10", {{Kind::kDown, 0x44}}},
      {"7:down:0", {{Kind::kDown, 0x0B}}},
      {"7:down:m", {{Kind::kDown, 0x32}}},
  };
  for (const Case& c : cases) {
    std::multimap<std::uint64_t, pc::KeyEvent> keys;
    ASSERT_TRUE(ParseKeyOption(c.text, keys)) << c.text;
    ASSERT_EQ(keys.size(), c.events.size()) << c.text;
    // A multimap keeps equal keys in the order they were added, so this walk also proves that a
    // tap's down comes before its up.
    auto it = keys.begin();
    for (const pc::KeyEvent& e : c.events) {
      EXPECT_EQ(it->first, 7u);
      EXPECT_EQ(it->second.kind, e.kind) << c.text;
      EXPECT_EQ(it->second.makeCode, e.makeCode) << c.text;
      ++it;
    }
  }
  // Bit 7 marks a release in PC scan codes, so 0x80 is no make code.
  for (const char* bad :
       {"7", "7:hold:esc", "7:down:", "7:down:shift", "x:down:esc", "0:down:esc", "7:down:0x80", "7:down:0x"}) {
    std::multimap<std::uint64_t, pc::KeyEvent> keys;
    EXPECT_FALSE(ParseKeyOption(bad, keys)) << bad;
  }
}

// Make codes count up along a row: q is 0x10, so p, nine keys further on, is 0x19.
TEST(CaptureOptions, LettersFollowTheKeyboardRows) {
  EXPECT_EQ(MakeCodeForKeyName("q"), 0x10);
  EXPECT_EQ(MakeCodeForKeyName("p"), 0x19);
  EXPECT_EQ(MakeCodeForKeyName("l"), 0x26);
  EXPECT_EQ(MakeCodeForKeyName("z"), 0x2C);
  EXPECT_EQ(MakeCodeForKeyName("1"), 0x02);
  EXPECT_EQ(MakeCodeForKeyName("9"), 0x0A);
}

TEST(CaptureOptions, BadCommandLineGivesStatusTwo) {
  const std::vector<std::vector<std::string>> lines = {{"--bogus"},
                                                       {"--esc"},
                                                       {"--esc", "x"},
                                                       {"--until", "-3"},
                                                       {"--time", "noon"},
                                                       {"--dump", "3-1"},
                                                       {"--key", "5:press:esc"},
                                                       {"stray"},
                                                       {"--record", "a.mkv", "--record-look", ""}};
  for (const auto& line : lines) {
    std::vector<std::string> words = {"boh-intro-capture"};
    words.insert(words.end(), line.begin(), line.end());
    // The pointers lead into the strings of words, so words must not change once they are taken.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    int status = -1;
    testing::internal::CaptureStderr();
    const auto options = capture::ParseCaptureOptions(static_cast<int>(argv.size()), argv.data(), status);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(options) << line[0];
    EXPECT_EQ(status, 2) << line[0];
    EXPECT_NE(err.find("usage: boh-intro-capture"), std::string::npos) << line[0];
  }
}

TEST(CaptureOptions, TheRecordingsFormatFollowsItsExtensionInAnyCase) {
  const struct {
    const char* file;
    recording::RecordingFormat format;
  } cases[] = {{"a.mkv", recording::RecordingFormat::kMkv},
               {"A.MKV", recording::RecordingFormat::kMkv},
               {"Show.Mp4", recording::RecordingFormat::kMp4},
               {"x.GIF", recording::RecordingFormat::kGif},
               {"x.aPng", recording::RecordingFormat::kApng}};
  for (const auto& c : cases) {
    std::vector<std::string> words = {"boh-intro-capture", "--record", c.file};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    int status = -1;
    const auto options = capture::ParseCaptureOptions(static_cast<int>(argv.size()), argv.data(), status);
    ASSERT_TRUE(options && options->record) << c.file;
    EXPECT_EQ(options->record->format, c.format) << c.file;
  }
}

}  // namespace
