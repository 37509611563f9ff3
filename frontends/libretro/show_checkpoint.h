// A show still running, as it stood at the last resume point it passed, with the keys a host
// handed it since: what a saved state holds of a show. Played on from there to the refresh it
// was saved at, it is the show as it was then, refresh for refresh: the program's work since
// that point is the same work again (it depends on nothing but the machine, its own variables
// and the keys), and there is at most a stretch of it (one pass of the frame loop, or one part
// of the opening).
//
// A key that comes before the program has looked at the keyboard since the resume point is put
// straight into the copy's keyboard: nothing in the program can tell when it came, so it needs
// no place in the list, and a stretch that never looks (the opening) keeps no list however many
// keys it is handed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/state_bytes.h"
#include "show_state/show_state.h"

namespace libretro_core {

// A key a host handed the show at the hand-over of `refresh` (-1: as the show started).
struct HandedKey {
  std::int64_t refresh = -1;
  pc::KeyEvent key;
  bool operator==(const HandedKey&) const = default;
};

// What a state holds in a place for a key that the list does not use.
inline constexpr HandedKey kUnusedKey{0, {pc::KeyEvent::Kind{0}, 0}};

struct ShowCheckpoint {
  // At most this many keys after the program's look: the frame loop looks once a pass and takes
  // its keys at the pass's one retrace, so it never holds more than one.
  static constexpr std::size_t kMaxKeysSince = 8;

  std::vector<std::uint8_t> machine;  // pc::Machine::SaveState, at the resume point
  pc::Keyboard keyboard;              // with every key that came before the program's next look
  intro::ShowVariables show;
  std::uint64_t keyboardLooks = 0;  // the machine's count at the resume point
  std::int64_t nextRefresh = 0;     // the first refresh whose retrace begins after the point
  std::vector<HandedKey> keysSince;
  // Set when the program passed a resume point holding something a state leaves out (a file,
  // memory): no state can be made until the next one.
  std::optional<std::string> unsaveable;

  // Taken from the machine and the show at a resume point.
  void Take(const pc::Machine& at, const intro::ShowVariables& show);
  // A key the host handed the show now.
  void NoteKey(const pc::Machine& at, std::int64_t refresh, const pc::KeyEvent& key);

  // As bytes of a fixed length, the same on every processor; Load checks every field, the
  // machine's included, against its range and against the resume point the checkpoint stands at
  // (intro::WhyNoResumePoint), and fills this only when all passed.
  void Save(pc::StateWriter& out) const;
  void Load(pc::StateReader& in);
  // Where each field of Save's bytes stands, the machine's own fields among them.
  void Layout(pc::FieldsLayout& layout) const;
  // The length every machine writes its state in.
  static std::size_t MachineStateBytes();

  // The list of keys as a state holds it: a count, and every slot, those not in use kUnusedKey.
  struct KeySlots {
    std::uint8_t count = 0;
    std::array<HandedKey, kMaxKeysSince> slots;
    KeySlots() { slots.fill(kUnusedKey); }
  };
  // Its fields, listed once for writing and reading (pc/state_bytes.h).
  template <typename Io, typename Self, typename Keys>
  static void Fields(Io& io, Self& checkpoint, Keys& keys);
};

}  // namespace libretro_core
