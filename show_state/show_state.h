// Everything the show keeps between its routines, in one place: the machine it plays on, where it
// stands in its sequence, the runtime's I/O result and random seed, and each effect's tables and
// counters. A Show
// (program/show.h) owns one, fresh for its run, and binds it for as long as it lives; the
// routines reach it through State(). Nothing of a run survives into the next.
//
// This is the bottom of the show: it includes only the constant tables and the machine, so the
// routines above it (runtime, effects, the sequence) include it and never each other in a circle.
#pragma once

#include <array>
#include <cstdint>

#include "show_state/show_machine.h"
#include "show_state/show_types.h"

namespace intro {

// The show's own variables: everything but the machine, copied as a whole where a show is saved
// or resumed.
struct ShowVariables {
  // Where the program stands in its sequence.
  Stretch stretch = Stretch::kLoadPicture;

  // Runtime library.
  std::uint16_t ioResult = 0;  // the last file or console result: 0, or a DOS error code
  std::uint32_t randSeed = 0;

  // Font capture and scroller; the tables count from 1.
  std::array<Glyph, kGlyphCount + 1> FontStore{};
  ScrollerState scroller{};

  // Starfield and dot logo, and the current point both plot through.
  std::array<Star, kStarCount + 1> StarTable{};
  std::array<Dot, kDotCount + 1> DotTable{};
  std::int16_t curX = 0;
  std::int16_t curY = 0;
  std::int16_t curColour = 0;

  // Band cycling, fades and the logo wave.
  GreenLevels GreenBand{};
  PaletteTable TargetPalette{};
  PaletteTable WorkPalette{};
  std::array<std::int16_t, kLogoRows> PhaseTable{};

  // Frame loop.
  std::uint8_t cycleCounter = 0;  // 1, 2, 3, 1, ...: bands turn when it reaches 3
  std::uint8_t dotToggle = 0;     // 0 or 1: the dots move on every second frame
};

struct ShowState : ShowVariables {
  explicit ShowState(Machine& bound) : machine(bound) {}
  ShowState(Machine& bound, const ShowVariables& from) : ShowVariables(from), machine(bound) {}

  Machine& machine;
};

// Makes one state the one the routines reach, for as long as this object lives. A second
// binding while one is live ends the program with a message, in every build type: two shows
// would share the routines' one state and the second would silently win.
class StateBinding {
 public:
  explicit StateBinding(ShowState& state);
  // Unbinds its state, where it is still the one bound (BindingSetAside).
  ~StateBinding();
  StateBinding(const StateBinding&) = delete;
  StateBinding& operator=(const StateBinding&) = delete;

 private:
  ShowState& state_;
};

// Sets the state bound now aside, so that a second show may be bound while the first stands
// still: its routines are not running, as a stepped show's between two hand-overs, and they do
// not run again until the set-aside ends. Then the first is bound again, unless Keep() said the
// second one stays (and the first is to be ended without running again).
class BindingSetAside {
 public:
  BindingSetAside();
  ~BindingSetAside();
  BindingSetAside(const BindingSetAside&) = delete;
  BindingSetAside& operator=(const BindingSetAside&) = delete;
  void Keep() { kept_ = true; }

 private:
  ShowState* aside_;
  bool kept_ = false;
};

namespace detail {
extern ShowState* boundState;  // set and cleared by StateBinding and BindingSetAside alone
[[noreturn]] void NoStateBound();
}  // namespace detail

// The program enters `stretch` at one of its resume points: the machine's observer hears it
// (pc::MachineObserver::ResumePoint) and may take a copy of the show from here.
void EnterStretch(Stretch stretch);

// The state of the show now playing. Called with no show bound, it ends the program with a
// message rather than reading through a null pointer.
inline ShowState& State() {
  if (detail::boundState == nullptr) [[unlikely]]
    detail::NoStateBound();
  return *detail::boundState;
}

}  // namespace intro
