// The core's saved states at the session's level, where a state can be taken apart and made again
// with any field set: every state the core wrote loads and plays on as the show did, in another
// session too and byte for byte the same; every state that fails a check is refused, with its
// reason, and the show plays on where it was.
//
// One show plays in a process at a time (the routines share one state), so each test ends one
// session before it starts the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "data/scroll_text.h"
#include "frontends/libretro/core_session.h"
#include "frontends/libretro/crc32.h"
#include "frontends/libretro/saved_state.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "program/resume_points.h"
#include "support/picture_files.h"

namespace {

using libretro_core::Controls;
using libretro_core::CoreSession;
using libretro_core::SavedSession;
using State = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint32_t>;

constexpr pc::TimeOfDay kNoon{12, 0, 0, 0};
constexpr std::int64_t kLoopFrame = 600;   // the loop runs from refresh 473 at noon
constexpr std::int64_t kHour = 70 * 3600;  // frames, near enough

std::unique_ptr<CoreSession> NewSession() {
  return std::make_unique<CoreSession>(testing_support::BuiltPictureFolder(), std::nullopt, [] { return kNoon; });
}

State Saved(const CoreSession& session) {
  State state(CoreSession::StateBytes());
  const auto why = session.Save(state);
  EXPECT_FALSE(why) << *why;
  return state;
}

std::vector<Pixels> NextFrames(CoreSession& session, int count, const Controls& held = {}) {
  std::vector<Pixels> frames;
  for (int n = 0; n < count; ++n) {
    const libretro_core::Frame frame = session.Run(held);
    frames.emplace_back(frame.pixels, frame.pixels + static_cast<std::ptrdiff_t>(frame.width) * frame.height);
  }
  return frames;
}

void RunFrames(CoreSession& session, int count, const Controls& held = {}) {
  for (int n = 0; n < count; ++n) session.Run(held);
}

SavedSession Parsed(const State& state) {
  SavedSession saved;
  const auto why = libretro_core::ReadState(state, saved);
  EXPECT_FALSE(why) << *why;
  return saved;
}

State Written(const SavedSession& saved) {
  State state(CoreSession::StateBytes());
  libretro_core::WriteState(saved, state);
  return state;
}

// Where a field of a state begins, found by its name in the state's layout.
std::ptrdiff_t At(const char* field) {
  const pc::FieldsLayout layout = libretro_core::StateLayout();
  const pc::FieldsLayout::Entry* entry = layout.Find(field);
  EXPECT_NE(entry, nullptr) << field;
  return entry ? static_cast<std::ptrdiff_t>(entry->at) : 0;
}

TEST(SavedStates, OneLengthForEveryState) {
  auto session = NewSession();
  const State fresh = Saved(*session);
  RunFrames(*session, 700);
  EXPECT_EQ(Saved(*session).size(), fresh.size());
  RunFrames(*session, 3, {.endShow = true});
  RunFrames(*session, 3);
  ASSERT_TRUE(session->Ended());
  EXPECT_EQ(Saved(*session).size(), fresh.size());
}

// Frames of each stretch: the picture drawn unseen, the wave, the fade through white, the
// roll-up, the loop, a late loop (an hour in), the closing screen, and a show watched again.
TEST(SavedStates, AStateSavedInAnyStretchPlaysOnInAnotherSessionAsTheShowDid) {
  struct Case {
    const char* what;
    std::function<void(CoreSession&)> reach;
    Controls heldAfter = {};
  };
  const std::vector<Case> cases = {
      {"before the first frame", [](CoreSession&) {}},
      {"while the picture is drawn", [](CoreSession& s) { RunFrames(s, 3); }},
      {"in the wave", [](CoreSession& s) { RunFrames(s, 100); }},
      {"in the fade", [](CoreSession& s) { RunFrames(s, 350); }},
      {"in the roll-up", [](CoreSession& s) { RunFrames(s, 455); }},
      // Pressed where nothing looks, and still down when the loop does: it ends at once.
      {"ESC held from the roll-up into the loop",
       [](CoreSession& s) {
         RunFrames(s, 455);
         RunFrames(s, 5, {.endShow = true});
       },
       {.endShow = true}},
      {"as the loop starts", [](CoreSession& s) { RunFrames(s, 474); }},
      {"in the loop", [](CoreSession& s) { RunFrames(s, kLoopFrame); }},
      {"an hour in", [](CoreSession& s) { s.SkipTo(kHour); }},
      {"ESC held in the loop",
       [](CoreSession& s) {
         RunFrames(s, kLoopFrame);
         RunFrames(s, 1, {.endShow = true});
       }},
      {"on the closing screen",
       [](CoreSession& s) {
         RunFrames(s, kLoopFrame);
         RunFrames(s, 2, {.endShow = true});
         RunFrames(s, 12);
       }},
      {"in a show watched again",
       [](CoreSession& s) {
         RunFrames(s, kLoopFrame);
         RunFrames(s, 2, {.endShow = true});
         RunFrames(s, 12);
         RunFrames(s, 1, {.endShow = true, .playAgain = true});
         RunFrames(s, kLoopFrame);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto played = NewSession();
    c.reach(*played);
    const State state = Saved(*played);
    const std::vector<Pixels> expected = NextFrames(*played, 40, c.heldAfter);
    played.reset();

    auto loaded = NewSession();
    RunFrames(*loaded, 10);  // a session elsewhere in its own show
    const auto why = loaded->Load(state);
    ASSERT_FALSE(why) << *why;
    EXPECT_EQ(loaded->NextFrame(), Parsed(state).frame);
    EXPECT_EQ(Saved(*loaded), state);  // the same state again, byte for byte
    EXPECT_TRUE(NextFrames(*loaded, 40, c.heldAfter) == expected);
  }
}

// What netplay and a second instance rely on: the same start and the same keys make the same
// bytes, at every frame.
TEST(SavedStates, TwoSessionsGivenTheSameKeysWriteTheSameStates) {
  auto statesOfOneSession = [] {
    auto session = NewSession();
    std::vector<State> states;
    for (int frame = 0; frame < 700; ++frame) {
      session->Run({.endShow = frame % 37 < 3 && frame < 400});  // presses in the opening
      if (frame % 50 == 0 || (frame > 460 && frame < 480)) states.push_back(Saved(*session));
    }
    return states;
  };
  const std::vector<State> first = statesOfOneSession();
  const std::vector<State> second = statesOfOneSession();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i] == second[i]) << "state " << i;
}

// The opening never looks at the keyboard, so its keys go into the state's keyboard and the state
// does not grow with them.
TEST(SavedStates, AHundredPressesInTheOpeningStillSave) {
  auto pressed = NewSession();
  for (int n = 0; n < 200; ++n) pressed->Run({.endShow = n % 2 == 0});
  RunFrames(*pressed, 50);
  const State state = Saved(*pressed);
  const std::vector<Pixels> expected = NextFrames(*pressed, 400);  // on into the loop
  pressed.reset();

  auto loaded = NewSession();
  ASSERT_FALSE(loaded->Load(state));
  EXPECT_TRUE(NextFrames(*loaded, 400) == expected);
  loaded.reset();
  // The presses only filled the key buffer, which the loop's start drains: it is the show
  // without them.
  auto unpressed = NewSession();
  RunFrames(*unpressed, 250);
  EXPECT_TRUE(NextFrames(*unpressed, 400) == expected);
}

// Each bad state is refused with its reason, and the show goes on exactly where it was.
TEST(SavedStates, ABadStateIsRefusedAndTheShowGoesOn) {
  auto reference = NewSession();
  RunFrames(*reference, kLoopFrame);
  const State good = Saved(*reference);
  const std::vector<Pixels> expected = NextFrames(*reference, 20);
  reference.reset();
  auto endedSession = NewSession();
  RunFrames(*endedSession, kLoopFrame);
  RunFrames(*endedSession, 2, {.endShow = true});
  RunFrames(*endedSession, 4);
  const State ended = Saved(*endedSession);
  endedSession.reset();

  auto freshSession = NewSession();
  const State fresh = Saved(*freshSession);
  RunFrames(*freshSession, 100);
  const State opening = Saved(*freshSession);
  RunFrames(*freshSession, 320);
  const State fadeIn = Saved(*freshSession);  // the fade from white and the roll-up
  ASSERT_EQ(Parsed(fadeIn).show.show.stretch, intro::Stretch::kFadeIn);
  freshSession.reset();

  auto flipped = [&](std::size_t bit) {
    State state = good;
    state[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
    return state;
  };
  auto rewritten = [&](const State& from, const std::function<void(SavedSession&)>& change) {
    SavedSession saved = Parsed(from);
    change(saved);
    return Written(saved);  // sealed with a checksum that matches
  };
  // A field of the machine's bytes, found by its name in the machine's layout.
  auto machineField = [](SavedSession& s, const char* name) {
    pc::FieldsLayout layout;
    pc::Machine(nullptr).StateLayout(layout);
    const pc::FieldsLayout::Entry* field = layout.Find(name);
    EXPECT_NE(field, nullptr) << name;
    return std::span(s.show.machine).subspan(field ? field->at : 0, field ? field->bytes : 0);
  };

  struct Case {
    std::string what;
    State state;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"the tag alone", State(good.begin(), good.begin() + At("the format's version"))},
      {"cut inside the header", State(good.begin(), good.begin() + At("the state's length") + 2)},
      {"cut after the header", State(good.begin(), good.begin() + At("the picture's checksum"))},
      {"cut in half", State(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
      {"one byte short", State(good.begin(), good.end() - 1)},
      {"another tag",
       [&] {
         State s = good;
         s[0] = 'X';
         return s;
       }()},
      {"the older format",
       [&] {
         State s = good;
         s[At("the format's version")] = libretro_core::kStateVersion - 1;
         return s;
       }()},
      {"a later format",
       [&] {
         State s = good;
         s[At("the format's version")] = libretro_core::kStateVersion + 1;
         return s;
       }()},
      {"one byte longer",
       [&] {
         State s = good;
         s.push_back(0);
         return s;
       }()},
      {"a frame past any clock", rewritten(good, [](SavedSession& s) { s.frame = std::int64_t{1} << 50; })},
      {"a frame beyond its stretch", rewritten(good, [](SavedSession& s) { s.frame += 1000; })},
      {"a frame before its checkpoint", rewritten(good, [](SavedSession& s) { s.frame = s.show.nextRefresh - 2; })},
      // What a probe from outside found accepted: each field alone in its range, but no show
      // stands there.
      {"a text line of 0 in the loop", rewritten(good, [](SavedSession& s) { s.show.show.scroller.textLine = 0; })},
      {"a fresh show in the frame loop",
       rewritten(fresh, [](SavedSession& s) { s.show.show.stretch = intro::Stretch::kFrameLoop; })},
      {"a fresh show in a later stretch",
       rewritten(fresh, [](SavedSession& s) { s.show.show.stretch = intro::Stretch{3}; })},
      {"an opening frame a million refreshes on",
       rewritten(opening, [](SavedSession& s) { s.frame = 3 + (std::int64_t{1} << 20); })},
      {"another picture's", rewritten(good, [](SavedSession& s) { s.picture ^= 1; })},
      // Within the bound of its stretch, but past where the stretch ends: refused as its show
      // gets there, while this session's stands still.
      {"a fade from white run past its stretch", rewritten(fadeIn,
                                                           [](SavedSession& s) {
                                                             s.frame = s.show.nextRefresh +
                                                                       intro::LongestStretch(intro::Stretch::kFadeIn);
                                                           })},
      {"a stretch that is none", rewritten(good, [](SavedSession& s) { s.show.show.stretch = intro::Stretch{7}; })},
      {"a glyph past the font", rewritten(good, [](SavedSession& s) { s.show.show.scroller.glyphIndex = 54; })},
      {"a text line past the text", rewritten(good, [](SavedSession& s) { s.show.show.scroller.textLine = 21; })},
      {"a wave phase past the table", rewritten(good, [](SavedSession& s) { s.show.show.PhaseTable[3] = 36; })},
      {"a palette level of 7 bits", rewritten(good, [](SavedSession& s) { s.show.show.TargetPalette[5] = 64; })},
      {"a cycle counter past 3", rewritten(good, [](SavedSession& s) { s.show.show.cycleCounter = 4; })},
      {"a video mode the card has not",
       rewritten(good, [&](SavedSession& s) { machineField(s, "the video mode")[0] = 0x12; })},
      {"a clock before its refresh", rewritten(good,
                                               [&](SavedSession& s) {
                                                 const auto clock = machineField(s, "the clock");
                                                 std::fill(clock.begin(), clock.end(), std::uint8_t{0});
                                               })},
      {"a key before its checkpoint",
       rewritten(good,
                 [](SavedSession& s) {
                   s.show.keysSince.push_back({s.show.nextRefresh - 1, {pc::KeyEvent::Kind::kDown, pc::scan::kEsc}});
                 })},
      {"a key after its frame",
       rewritten(good,
                 [](SavedSession& s) {
                   s.show.keysSince.push_back({s.frame, {pc::KeyEvent::Kind::kDown, pc::scan::kEsc}});
                 })},
      {"a show that ends before its frame", rewritten(good,
                                                      [](SavedSession& s) {
                                                        s.show.keyboard.KeyDown(
                                                            pc::scan::kEsc);  // seen at the pass's end: the loop ends
                                                        s.frame = s.show.nextRefresh + 8;
                                                      })},
      {"an end after its frame", rewritten(ended, [](SavedSession& s) { s.endedAt = s.frame + 1; })},
      {"a closing cursor off the screen", rewritten(ended, [](SavedSession& s) { s.closingScreen.cursor.row = 25; })},
      {"an exit code past a byte", rewritten(ended, [](SavedSession& s) { s.outcome.exitCode = 256; })},
  };
  // Bit flips across the whole state, the checksum's own bits among them.
  for (std::size_t bit = 5; bit < good.size() * 8; bit += good.size() * 8 / 61) {
    cases.push_back({"bit " + std::to_string(bit) + " flipped", flipped(bit)});
  }
  cases.push_back({"the checksum's last bit flipped", flipped(good.size() * 8 - 1)});

  auto session = NewSession();
  ASSERT_FALSE(session->Load(good));
  for (const Case& c : cases) {
    const auto why = session->Load(c.state);
    EXPECT_TRUE(why) << c.what << " was loaded";
    if (why) {
      EXPECT_FALSE(why->empty()) << c.what;
    }
  }
  EXPECT_TRUE(NextFrames(*session, 20) == expected);
}

TEST(SavedStates, TheReasonSaysWhatIsWrong) {
  auto session = NewSession();
  State state = Saved(*session);
  state[At("the format's version")] = 1;
  EXPECT_EQ(session->Load(state).value_or(""),
            "it is of format 1, this core reads format " + std::to_string(libretro_core::kStateVersion));
  state = Saved(*session);
  state.back() ^= 1;
  EXPECT_EQ(session->Load(state).value_or(""), "its checksum does not match");
  SavedSession saved = Parsed(Saved(*session));
  saved.show.show.scroller.glyphIndex = 99;
  EXPECT_EQ(session->Load(Written(saved)).value_or(""), "the scroller's glyph is out of range (99)");
  RunFrames(*session, 420);
  saved = Parsed(Saved(*session));
  saved.frame = saved.show.nextRefresh + intro::LongestStretch(saved.show.show.stretch);
  EXPECT_EQ(session->Load(Written(saved)).value_or(""), "its frame lies beyond its stretch");
}

// The seal is zlib's CRC-32, taken eight bytes a step: the check value of "123456789", and any
// split of the bytes, around every step and tail length, giving the CRC of the whole.
TEST(SavedStates, TheSealIsZlibsCrc32) {
  const std::string digits = "123456789";
  const std::span<const std::uint8_t> nine(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size());
  EXPECT_EQ(libretro_core::Crc32(nine), 0xCBF43926u);
  for (std::size_t split = 0; split <= nine.size(); ++split) {
    EXPECT_EQ(libretro_core::Crc32(nine.subspan(split), libretro_core::Crc32(nine.first(split))), 0xCBF43926u) << split;
  }
}

// The table of a state's parts in docs/architecture.md is the one the fields' lists make: each
// part's first byte, its length and its fields' names in order, and the parts fill the state.
TEST(SavedStates, TheLayoutTableInTheArchitectureIsTheFieldLists) {
  struct Part {
    std::string name;
    std::size_t at = 0;
    std::size_t bytes = 0;
    std::vector<std::string> fields;
  };
  std::vector<Part> parts;
  const pc::FieldsLayout layout = libretro_core::StateLayout();
  for (const pc::FieldsLayout::Entry& entry : layout.entries()) {
    if (parts.empty() || parts.back().name != entry.part) parts.push_back({entry.part, entry.at, 0, {}});
    parts.back().bytes += entry.bytes;
    auto& fields = parts.back().fields;
    if (std::find(fields.begin(), fields.end(), entry.what) == fields.end()) fields.push_back(entry.what);
  }
  EXPECT_EQ(layout.bytes(), CoreSession::StateBytes());
  std::string expected;
  for (const Part& part : parts) {
    std::string names;
    for (const std::string& field : part.fields) names += (names.empty() ? "" : ", ") + field;
    expected += "| " + part.name + " | " + std::to_string(part.at) + " | " + std::to_string(part.bytes) + " | " +
                names + " |\n";
  }
  std::ifstream doc(INTRO_ARCHITECTURE_DOC);
  std::string line, table;
  bool inTable = false;
  while (std::getline(doc, line)) {
    if (line.rfind("| part of a state |", 0) == 0) {
      inTable = true;
      std::getline(doc, line);  // the rule under the heads
      continue;
    }
    if (inTable && line.rfind("| ", 0) != 0) break;
    if (inTable) table += line + "\n";
  }
  EXPECT_EQ(table, expected) << "the table docs/architecture.md should hold:\n" << expected;
}

// A state of each stretch a host can save in (the first frame at which it stands in each), one
// later in the loop, and one of the closing screen.
const std::vector<std::pair<std::string, State>>& StatesOfEachStretch() {
  static const auto states = [] {
    std::vector<std::pair<std::string, State>> found;
    std::set<intro::Stretch> seen;
    auto session = NewSession();
    auto note = [&] {
      const State state = Saved(*session);
      const SavedSession saved = Parsed(state);
      if (!saved.endedAt && seen.insert(saved.show.show.stretch).second) {
        found.emplace_back("stretch " + std::to_string(static_cast<int>(saved.show.show.stretch)) + " at frame " +
                               std::to_string(saved.frame),
                           state);
      }
    };
    for (int frame = 0; frame < kLoopFrame; ++frame) {
      note();
      session->Run({});
    }
    found.emplace_back("in the loop", Saved(*session));
    for (int frame = 0; frame < 12 && !session->Ended(); ++frame) {
      session->Run({.endShow = frame < 2});
      note();
    }
    RunFrames(*session, 4);
    found.emplace_back("on the closing screen", Saved(*session));
    return found;
  }();
  return states;
}

// Every field of the show's part at its boundary values and one past, in a state of each
// stretch: a state that passes is loaded, saves again to the same bytes and plays on for three
// glyphs of the scroller (every table a field indexes is read in that time: the scroll text, the
// font, the wave); one that fails leaves the session as it was. The sanitizer build runs it too.
TEST(SavedStates, EveryFieldAtItsBoundsInEveryStretchLoadsAsAShowOrIsRefused) {
  using Values = std::vector<std::int64_t>;
  auto bounds = [](std::initializer_list<std::int64_t> list) {
    return [values = Values(list)](const SavedSession&) { return values; };
  };
  struct Setter {
    const char* name;
    std::function<void(SavedSession&, std::int64_t)> set;
    std::function<Values(const SavedSession&)> values;
  };
  auto lineLength = [](const SavedSession& s) -> std::int64_t {
    const int line = s.show.show.scroller.textLine;
    return line >= 1 && line <= static_cast<int>(intro::ScrollText.size()) ? intro::ScrollText[line - 1].Length() : 0;
  };
  const std::vector<Setter> fields = {
      {"the stretch", [](SavedSession& s, std::int64_t v) { s.show.show.stretch = static_cast<intro::Stretch>(v); },
       bounds({0, 1, 2, 3, 4, 5, 6, 7})},
      {"the I/O result", [](SavedSession& s, std::int64_t v) { s.show.show.ioResult = static_cast<std::uint16_t>(v); },
       bounds({0, 2, 0xFFFF})},
      {"the random seed", [](SavedSession& s, std::int64_t v) { s.show.show.randSeed = static_cast<std::uint32_t>(v); },
       bounds({0, 0xFFFFFFFF})},
      {"the text line",
       [](SavedSession& s, std::int64_t v) { s.show.show.scroller.textLine = static_cast<std::uint8_t>(v); },
       bounds({0, 1, 2, 19, 20, 21, 255})},
      {"the text position",
       [](SavedSession& s, std::int64_t v) { s.show.show.scroller.textPos = static_cast<std::uint8_t>(v); },
       [&](const SavedSession& s) {
         return Values{0, 1, lineLength(s), lineLength(s) + 1, 255};
       }},
      {"the glyph",
       [](SavedSession& s, std::int64_t v) { s.show.show.scroller.glyphIndex = static_cast<std::uint8_t>(v); },
       bounds({0, 1, 52, 53, 54, 255})},
      {"the glyph column",
       [](SavedSession& s, std::int64_t v) { s.show.show.scroller.glyphColumn = static_cast<std::uint8_t>(v); },
       bounds({0, 1, 2, 5, 6, 7, 8, 9, 10, 255})},
      {"a star's column",
       [](SavedSession& s, std::int64_t v) { s.show.show.StarTable[1].x = static_cast<std::int16_t>(v); },
       bounds({INT16_MIN, -1, 0, 2, 3, 319, 320, INT16_MAX})},
      {"a star's row",
       [](SavedSession& s, std::int64_t v) { s.show.show.StarTable[15].y = static_cast<std::int16_t>(v); },
       bounds({-1, 0, 34, 35})},
      {"a star's colour",
       [](SavedSession& s, std::int64_t v) { s.show.show.StarTable[7].colour = static_cast<std::int16_t>(v); },
       bounds({0, 251, 252, 254, 255})},
      {"a dot's column",
       [](SavedSession& s, std::int64_t v) { s.show.show.DotTable[48].x = static_cast<std::int16_t>(v); },
       bounds({-1, 0, 1, 319, 320})},
      {"a dot's row", [](SavedSession& s, std::int64_t v) { s.show.show.DotTable[1].y = static_cast<std::int16_t>(v); },
       bounds({-1, 0, 106, 107, 199, 200})},
      {"the current colour",
       [](SavedSession& s, std::int64_t v) { s.show.show.curColour = static_cast<std::int16_t>(v); },
       bounds({-1, 0, 251, 254, 256})},
      {"an unused star",
       [](SavedSession& s, std::int64_t v) { s.show.show.StarTable[0].x = static_cast<std::int16_t>(v); },
       bounds({0, 1})},
      {"an unused font cell",
       [](SavedSession& s, std::int64_t v) { s.show.show.FontStore[0][3][3] = static_cast<std::uint8_t>(v); },
       bounds({0, 1})},
      {"a font pixel",
       [](SavedSession& s, std::int64_t v) { s.show.show.FontStore[53][5][7] = static_cast<std::uint8_t>(v); },
       bounds({0, 255})},
      {"a green level",
       [](SavedSession& s, std::int64_t v) { s.show.show.GreenBand[31] = static_cast<std::uint8_t>(v); },
       bounds({0, 1, 63, 64})},
      {"a target level",
       [](SavedSession& s, std::int64_t v) { s.show.show.TargetPalette[3 * 20 + 1] = static_cast<std::uint8_t>(v); },
       bounds({0, 63, 64})},
      {"a work level",
       [](SavedSession& s, std::int64_t v) { s.show.show.WorkPalette[767] = static_cast<std::uint8_t>(v); },
       bounds({0, 62, 63, 64})},
      {"a logo row's phase",
       [](SavedSession& s, std::int64_t v) { s.show.show.PhaseTable[30] = static_cast<std::int16_t>(v); },
       bounds({-1, 0, 30, 35, 36})},
      {"the cycle counter",
       [](SavedSession& s, std::int64_t v) { s.show.show.cycleCounter = static_cast<std::uint8_t>(v); },
       bounds({0, 1, 3, 4})},
      {"the dot toggle", [](SavedSession& s, std::int64_t v) { s.show.show.dotToggle = static_cast<std::uint8_t>(v); },
       bounds({0, 1, 2})},
      {"the checkpoint's refresh", [](SavedSession& s, std::int64_t v) { s.show.nextRefresh += v; }, bounds({-1, 1})},
      {"the frame", [](SavedSession& s, std::int64_t v) { s.frame += v; },
       bounds({-1, 1, 2, 100, std::int64_t{1} << 20})},
      {"a key at the last refresh",
       [](SavedSession& s, std::int64_t v) {
         s.show.keysSince.push_back({s.frame - 1 + v, {pc::KeyEvent::Kind::kDown, pc::scan::kEsc}});
       },
       bounds({-1, 0})},
  };

  auto session = NewSession();
  int loaded = 0;
  int refused = 0;
  for (const auto& [where, base] : StatesOfEachStretch()) {
    for (const Setter& field : fields) {
      const SavedSession original = Parsed(base);
      for (const std::int64_t value : field.values(original)) {
        SCOPED_TRACE(where + ": " + field.name + " " + std::to_string(value));
        SavedSession changed = original;
        field.set(changed, value);
        const State state = Written(changed);
        const State before = Saved(*session);
        if (const auto why = session->Load(state)) {
          ++refused;
          EXPECT_FALSE(why->empty());
          EXPECT_TRUE(Saved(*session) == before) << "refused, and the session changed: " << *why;
          continue;
        }
        ++loaded;
        EXPECT_TRUE(Saved(*session) == state) << "loaded, and saved again to other bytes";
        RunFrames(*session, 20);
      }
    }
  }
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

// Every state that is loaded saves again to the bytes it was loaded from, however it was made:
// real states with bytes changed at random (most in the machine's screen, which any byte may
// fill) and sealed again.
TEST(SavedStates, EveryLoadedStateSavesAgainToTheSameBytes) {
  std::mt19937 random(40);
  auto session = NewSession();
  int loaded = 0;
  for (const auto& [where, base] : StatesOfEachStretch()) {
    for (int n = 0; n < 60; ++n) {
      State state = base;
      const int changes = 1 + static_cast<int>(random() % 3);
      for (int c = 0; c < changes; ++c) {
        // Half of them in the first kilobytes, where the session's, the clock's and the card's
        // own fields are; the rest anywhere.
        const std::size_t span = random() % 2 == 0 ? 1024 : state.size() - 4;
        state[random() % span] = static_cast<std::uint8_t>(random());
      }
      const std::uint32_t crc = libretro_core::Crc32(std::span(state).first(state.size() - 4));
      for (int i = 0; i < 4; ++i) state[state.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
      SCOPED_TRACE(where + ", change " + std::to_string(n));
      if (session->Load(state)) continue;
      ++loaded;
      EXPECT_TRUE(Saved(*session) == state);
    }
  }
  EXPECT_GT(loaded, 0);
}

}  // namespace
