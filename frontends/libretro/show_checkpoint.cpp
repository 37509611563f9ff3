/*
 * Keeps the copy of a running show that a saved state is made from. Take replaces the copy at a
 * resume point, and NoteKey then adds the keys handed over until the next one. Save, Load and
 * Layout share one list of fields, with the keys spread over a fixed number of slots so that the
 * length never varies. Load also rebuilds a machine from the bytes to test them against the resume
 * point.
 */
#include "frontends/libretro/show_checkpoint.h"

#include <algorithm>
#include <type_traits>

#include "program/resume_points.h"
#include "show_state/show_state_bytes.h"

namespace libretro_core {

void ShowCheckpoint::Take(const pc::Machine& at, const intro::ShowVariables& variables) {
  keysSince.clear();
  // On this path the older machine, keyboard and variables stay in place, so `unsaveable` is what
  // tells that they no longer match the show.
  if (!at.Resumable()) {
    unsaveable = "the program holds a file or memory at its resume point";
    return;
  }
  unsaveable.reset();
  pc::StateWriter out;
  out.bytes().swap(machine);  // the same buffer again, pass after pass
  out.bytes().clear();
  at.SaveState(out);
  out.bytes().swap(machine);
  keyboard = at.keyboard();
  show = variables;
  keyboardLooks = at.KeyboardLooks();
  nextRefresh = at.NextRetrace();
}

void ShowCheckpoint::NoteKey(const pc::Machine& at, std::int64_t refresh, const pc::KeyEvent& key) {
  if (at.KeyboardLooks() == keyboardLooks) {
    keyboard.Apply(key);
    return;
  }
  // The key that finds the list full is dropped, so the list can't reproduce the show any more;
  // the mark stands until a Take succeeds.
  if (keysSince.size() == kMaxKeysSince) {
    unsaveable = "more keys than a state holds came within one stretch";
    return;
  }
  keysSince.push_back({refresh, key});
}

template <typename Io, typename Self, typename Keys>
void ShowCheckpoint::Fields(Io& io, Self& c, Keys& keys) {
  io.Part("the machine");
  // A layout needs the offset of each machine field, where writing and reading can move the same
  // bytes as one block.
  if constexpr (std::is_same_v<Io, pc::FieldsLayout>) {
    pc::Machine(nullptr).StateLayout(io);  // where the machine's own fields stand in its bytes
  } else {
    io.Block(std::span(c.machine), "the machine");
  }
  io.Part("the keyboard");
  pc::Keyboard::Fields(io, c.keyboard);
  io.Part("the show's variables");
  intro::ShowVariableFields(io, c.show);
  io.Part("the checkpoint's refresh and keys");
  io.Field(c.nextRefresh, 8, "the checkpoint's refresh", 0, pc::Clock::kLatestRestartRefresh);
  io.Field(keys.count, 1, "the count of keys since the checkpoint", 0, kMaxKeysSince);
  for (std::size_t i = 0; i < kMaxKeysSince; ++i) {
    // A slot the list does not use holds nothing.
    const bool used = i < keys.count;
    auto& key = keys.slots[i];
    io.Field(key.refresh, 8, "a key's refresh", used ? -1 : 0, used ? pc::Clock::kLatestRestartRefresh : 0);
    io.Field(key.key.kind, 1, "a key's kind", 0, used ? static_cast<std::uint8_t>(pc::KeyEvent::kLastKind) : 0);
    io.Field(key.key.makeCode, 1, "a key's make code", 0, used ? pc::kBreakCodeBit - 1 : 0);
    // In the order they came, each at or after the point and before the next.
    io.Check(!used || (key.refresh >= c.nextRefresh && (i == 0 || key.refresh >= keys.slots[i - 1].refresh)),
             [] { return std::string("a key's refresh is out of order"); });
  }
}

void ShowCheckpoint::Layout(pc::FieldsLayout& layout) const {
  KeySlots keys;
  Fields(layout, *this, keys);
}

void ShowCheckpoint::Save(pc::StateWriter& out) const {
  KeySlots keys;
  keys.count = static_cast<std::uint8_t>(keysSince.size());
  // Fits because NoteKey and Load both hold the list to kMaxKeysSince, the number of slots.
  std::copy(keysSince.begin(), keysSince.end(), keys.slots.begin());
  pc::FieldsOut io(out);
  Fields(io, *this, keys);
}

void ShowCheckpoint::Load(pc::StateReader& in) {
  ShowCheckpoint loaded;
  // Sized before reading, as the block takes as many bytes as the span given to it.
  loaded.machine.resize(MachineStateBytes());
  KeySlots keys;
  pc::FieldsIn io(in);
  Fields(io, loaded, keys);
  // After a failed read the count isn't used, so it can't lead past the last slot.
  loaded.keysSince.assign(keys.slots.begin(), keys.slots.begin() + (in.ok() ? keys.count : 0));
  // The machine read into one that runs nothing, and held with the show's variables to a moment
  // at which the program stands at that resume point.
  if (in.ok()) {
    pc::Machine at(nullptr);
    pc::StateReader bytes(loaded.machine);
    at.LoadState(bytes);
    if (!bytes.ok()) in.Fail(bytes.fault());
    if (in.ok() && at.NextRetrace() != loaded.nextRefresh) in.Fail("the checkpoint's refresh is not its machine's");
    if (in.ok()) {
      if (auto why = intro::WhyNoResumePoint(loaded.show, at)) in.Fail(*why);
    }
  }
  // Replaces the whole checkpoint at once, or leaves it untouched on failure. `keyboardLooks` and
  // `unsaveable` have no place in the bytes, so they come out as 0 and empty.
  if (in.ok()) *this = std::move(loaded);
}

// Measured once on a fresh machine; this holds for others because a machine's state has one fixed
// length.
std::size_t ShowCheckpoint::MachineStateBytes() {
  static const std::size_t bytes = [] {
    pc::Machine fresh(nullptr);
    pc::StateWriter out;
    fresh.SaveState(out);
    return out.bytes().size();
  }();
  return bytes;
}

}  // namespace libretro_core
