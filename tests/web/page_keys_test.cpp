// The page's key names (KeyboardEvent.code) reach the same make codes as the window's keys.
#include <gtest/gtest.h>

#include "frontends/shared/pc_keys.h"

namespace frontend {
namespace {

struct CodeCase {
  const char* code;
  std::uint8_t makeCode;
};

TEST(UsageForKeyCode, GivesTheSetOneMakeCodeOfEachKey) {
  // Keys that set 1 tells apart only by an E0h prefix share a code here: Enter and NumpadEnter are
  // both 1Ch, Delete and NumpadDecimal both 53h.
  const CodeCase cases[] = {
      {"Escape", 0x01},    {"Digit1", 0x02},      {"Digit0", 0x0B},      {"Backspace", 0x0E},
      {"KeyQ", 0x10},      {"Enter", 0x1C},       {"ControlLeft", 0x1D}, {"KeyA", 0x1E},
      {"Backquote", 0x29}, {"ShiftLeft", 0x2A},   {"Backslash", 0x2B},   {"KeyZ", 0x2C},
      {"Slash", 0x35},     {"AltLeft", 0x38},     {"Space", 0x39},       {"F1", 0x3B},
      {"F10", 0x44},       {"F12", 0x58},         {"Numpad7", 0x47},     {"NumpadDecimal", 0x53},
      {"ArrowUp", 0x48},   {"ArrowLeft", 0x4B},   {"ArrowRight", 0x4D},  {"ArrowDown", 0x50},
      {"Delete", 0x53},    {"NumpadEnter", 0x1C}, {"AltRight", 0x38},    {"IntlBackslash", 0x56},
  };
  for (const CodeCase& c : cases) {
    const auto usage = UsageForKeyCode(c.code);
    // Stops the test at a name without a usage, since the next line dereferences it.
    ASSERT_TRUE(usage.has_value()) << c.code;
    EXPECT_EQ(MakeCodeForUsage(*usage), c.makeCode) << c.code;
  }
}

TEST(UsageForKeyCode, KnowsNoKeysAPeriodKeyboardLacked) {
  for (const char* code : {"MetaLeft", "ContextMenu", "AudioVolumeMute", "F13", "", "keya"}) {
    const auto usage = UsageForKeyCode(code);
    // A name passes if either step gives nothing: no usage for it, or a usage without a make code.
    // "keya" beside "KeyA" above pins that case matters.
    EXPECT_FALSE(usage && MakeCodeForUsage(*usage)) << code;
  }
}

TEST(HostKeyMeaning, TurnsThePagesCtrlPauseIntoBreak) {
  HostKeyMeaning keys;
  const auto pause = UsageForKeyCode("Pause");
  // Pause needs a usage even though it yields no action alone, because Translate works from
  // usages.
  ASSERT_TRUE(pause.has_value());
  // The two calls differ only in the fourth value, the Ctrl state, so that alone decides between
  // Break and nothing.
  EXPECT_EQ(keys.Translate({*pause, true, false, true, false}).event.kind, pc::KeyEvent::Kind::kCtrlBreak);
  EXPECT_EQ(keys.Translate({*pause, true, false, false, false}).kind, KeyAction::Kind::kNone);
}

}  // namespace
}  // namespace frontend
