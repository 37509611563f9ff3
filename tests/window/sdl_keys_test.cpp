#include "frontends/window/sdl_keys.h"

#include <gtest/gtest.h>

#include <set>

namespace window {
namespace {

struct KeyCase {
  SDL_Scancode scancode;
  std::uint8_t makeCode;
};

// One or more keys from every part of the keyboard, against the set-1 codes the PC/AT sends.
TEST(MakeCodeFor, GivesTheSetOneMakeCodeOfEachKey) {
  const KeyCase cases[] = {
      {SDL_SCANCODE_ESCAPE, 0x01},
      {SDL_SCANCODE_1, 0x02},
      {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_MINUS, 0x0C},
      {SDL_SCANCODE_EQUALS, 0x0D},
      {SDL_SCANCODE_BACKSPACE, 0x0E},
      {SDL_SCANCODE_TAB, 0x0F},
      {SDL_SCANCODE_Q, 0x10},
      {SDL_SCANCODE_P, 0x19},
      {SDL_SCANCODE_RETURN, 0x1C},
      {SDL_SCANCODE_LCTRL, 0x1D},
      {SDL_SCANCODE_RCTRL, 0x1D},
      {SDL_SCANCODE_A, 0x1E},
      {SDL_SCANCODE_L, 0x26},
      {SDL_SCANCODE_APOSTROPHE, 0x28},
      {SDL_SCANCODE_GRAVE, 0x29},
      {SDL_SCANCODE_LSHIFT, 0x2A},
      {SDL_SCANCODE_BACKSLASH, 0x2B},
      {SDL_SCANCODE_Z, 0x2C},
      {SDL_SCANCODE_M, 0x32},
      {SDL_SCANCODE_SLASH, 0x35},
      {SDL_SCANCODE_RSHIFT, 0x36},
      {SDL_SCANCODE_LALT, 0x38},
      {SDL_SCANCODE_RALT, 0x38},
      {SDL_SCANCODE_SPACE, 0x39},
      {SDL_SCANCODE_CAPSLOCK, 0x3A},
      {SDL_SCANCODE_F1, 0x3B},
      {SDL_SCANCODE_F10, 0x44},
      {SDL_SCANCODE_F11, 0x57},
      {SDL_SCANCODE_F12, 0x58},
      {SDL_SCANCODE_UP, 0x48},
      {SDL_SCANCODE_DOWN, 0x50},
      {SDL_SCANCODE_LEFT, 0x4B},
      {SDL_SCANCODE_RIGHT, 0x4D},
      {SDL_SCANCODE_HOME, 0x47},
      {SDL_SCANCODE_END, 0x4F},
      {SDL_SCANCODE_PAGEUP, 0x49},
      {SDL_SCANCODE_PAGEDOWN, 0x51},
      {SDL_SCANCODE_INSERT, 0x52},
      {SDL_SCANCODE_DELETE, 0x53},
      {SDL_SCANCODE_KP_7, 0x47},
      {SDL_SCANCODE_KP_5, 0x4C},
      {SDL_SCANCODE_KP_0, 0x52},
      {SDL_SCANCODE_KP_PERIOD, 0x53},
      {SDL_SCANCODE_KP_MINUS, 0x4A},
      {SDL_SCANCODE_KP_PLUS, 0x4E},
      {SDL_SCANCODE_KP_MULTIPLY, 0x37},
      {SDL_SCANCODE_KP_ENTER, 0x1C},
      {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
      {SDL_SCANCODE_SCROLLLOCK, 0x46},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(MakeCodeFor(c.scancode), c.makeCode) << SDL_GetScancodeName(c.scancode);
  }
}

TEST(MakeCodeFor, LeavesOutKeysAPeriodKeyboardLacked) {
  for (SDL_Scancode code : {SDL_SCANCODE_LGUI, SDL_SCANCODE_RGUI, SDL_SCANCODE_APPLICATION, SDL_SCANCODE_MUTE,
                            SDL_SCANCODE_F13, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_PAUSE}) {
    EXPECT_FALSE(MakeCodeFor(code).has_value()) << SDL_GetScancodeName(code);
  }
}

// The letters and digits rows are where a wrong table shows first: no two keys of the main block
// may share a code, and every code is a make code (below 80h, which marks a release).
TEST(MakeCodeFor, GivesTheMainBlockDistinctMakeCodes) {
  std::set<std::uint8_t> seen;
  for (int code = SDL_SCANCODE_A; code <= SDL_SCANCODE_SLASH; ++code) {
    const auto scancode = static_cast<SDL_Scancode>(code);
    if (scancode == SDL_SCANCODE_NONUSHASH) continue;  // the ISO key in the backslash position
    const auto make = MakeCodeFor(scancode);
    ASSERT_TRUE(make.has_value()) << SDL_GetScancodeName(scancode);
    EXPECT_LT(*make, pc::kBreakCodeBit);
    EXPECT_TRUE(seen.insert(*make).second) << SDL_GetScancodeName(scancode);
  }
}

SDL_KeyboardEvent Key(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_KeyboardEvent e{};
  e.type = type;
  e.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.repeat = repeat;
  e.keysym.scancode = code;
  e.keysym.mod = mod;
  return e;
}

using Kind = KeyAction::Kind;
using Event = pc::KeyEvent::Kind;

struct Step {
  SDL_KeyboardEvent key;
  Kind kind;
  Event event = Event::kDown;
  std::uint8_t makeCode = 0;
};

void Play(std::initializer_list<Step> steps) {
  SdlKeyMeaning translator;
  int i = 0;
  for (const Step& s : steps) {
    const KeyAction a = translator.Translate(s.key);
    EXPECT_EQ(a.kind, s.kind) << "step " << i;
    if (s.kind == Kind::kMachine) {
      EXPECT_EQ(a.event.kind, s.event) << "step " << i;
      EXPECT_EQ(a.event.makeCode, s.makeCode) << "step " << i;
    }
    ++i;
  }
}

TEST(SdlKeyMeaning, SendsPressesRepeatsAndReleases) {
  Play({
      {Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), Kind::kMachine, Event::kDown, 0x01},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, KMOD_NONE, 1), Kind::kMachine, Event::kDown, 0x01},
      {Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), Kind::kMachine, Event::kUp, 0x01},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_LGUI), Kind::kNone},
  });
}

// Alt+Enter is the window's: the Enter, its repeats and its release never reach the machine,
// while the Alt around it does; a later plain Enter does again.
TEST(SdlKeyMeaning, KeepsAltEnterForTheWindow) {
  Play({
      {Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT), Kind::kMachine, Event::kDown, 0x38},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), Kind::kToggleFullScreen},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 1), Kind::kNone},
      {Key(SDL_KEYUP, SDL_SCANCODE_LALT), Kind::kMachine, Event::kUp, 0x38},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE, 1), Kind::kNone},
      {Key(SDL_KEYUP, SDL_SCANCODE_RETURN), Kind::kNone},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), Kind::kMachine, Event::kDown, 0x1C},
      {Key(SDL_KEYUP, SDL_SCANCODE_RETURN), Kind::kMachine, Event::kUp, 0x1C},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_RALT), Kind::kToggleFullScreen},
  });
}

// Ctrl+F5 is the window's screenshot and Ctrl+F6 its next look: once per press, and the F key,
// its repeats and its release never reach the machine (neither port 60h nor the key buffer), while
// the Ctrl around it does; a plain F5 or F6 does again.
TEST(SdlKeyMeaning, KeepsCtrlF5AndCtrlF6ForTheWindow) {
  struct Chord {
    SDL_Scancode key;
    Kind kind;
    std::uint8_t makeCode;
  };
  for (const Chord c :
       {Chord{SDL_SCANCODE_F5, Kind::kScreenshot, 0x3F}, Chord{SDL_SCANCODE_F6, Kind::kNextLook, 0x40}}) {
    SCOPED_TRACE(c.makeCode);
    Play({
        {Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL), Kind::kMachine, Event::kDown, 0x1D},
        {Key(SDL_KEYDOWN, c.key, KMOD_LCTRL), c.kind},
        {Key(SDL_KEYDOWN, c.key, KMOD_LCTRL, 1), Kind::kNone},
        {Key(SDL_KEYUP, SDL_SCANCODE_LCTRL), Kind::kMachine, Event::kUp, 0x1D},
        {Key(SDL_KEYDOWN, c.key, KMOD_NONE, 1), Kind::kNone},
        {Key(SDL_KEYUP, c.key), Kind::kNone},
        {Key(SDL_KEYDOWN, c.key, KMOD_RCTRL), c.kind},
        {Key(SDL_KEYUP, c.key, KMOD_RCTRL), Kind::kNone},
        {Key(SDL_KEYDOWN, c.key), Kind::kMachine, Event::kDown, c.makeCode},
        {Key(SDL_KEYUP, c.key), Kind::kMachine, Event::kUp, c.makeCode},
    });
  }
}

// Break is Ctrl+Pause (AT) or Ctrl+Scroll Lock (PC/XT); once per press, nothing on release.
TEST(SdlKeyMeaning, TurnsCtrlPauseAndCtrlScrollLockIntoBreak) {
  Play({
      {Key(SDL_KEYDOWN, SDL_SCANCODE_PAUSE, KMOD_LCTRL), Kind::kMachine, Event::kCtrlBreak, 0},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_PAUSE, KMOD_LCTRL, 1), Kind::kNone},
      {Key(SDL_KEYUP, SDL_SCANCODE_PAUSE, KMOD_LCTRL), Kind::kNone},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_SCROLLLOCK, KMOD_RCTRL), Kind::kMachine, Event::kCtrlBreak, 0},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_PAUSE), Kind::kNone},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_SCROLLLOCK), Kind::kMachine, Event::kDown, 0x46},
  });
}

}  // namespace
}  // namespace window
