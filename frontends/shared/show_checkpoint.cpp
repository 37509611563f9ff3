/*
 * Keeps a moment the show can be resumed from, with the keys that came after it, and writes and
 * reads it as bytes. Take replaces the moment, NoteKey adds to it until the next Take, and Save
 * writes both. Load reads the same fields in the same order and widths, so the two must change
 * together.
 */
#include "frontends/shared/show_checkpoint.h"

#include "program/resume_points.h"
#include "show_state/show_state_bytes.h"

namespace frontend {

void ShowCheckpoint::Take(const pc::Machine& at, const intro::ShowVariables& variables) {
  keysSince.clear();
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
  // While KeyboardLooks is what it was at Take, the key goes straight into the kept keyboard;
  // after that it has to be listed with its refresh.
  if (at.KeyboardLooks() == keyboardLooks) {
    keyboard.Apply(key);
    return;
  }
  if (keysSince.size() == kMaxKeysSince) {
    unsaveable = "more keys than a state holds came within one stretch";
    return;
  }
  keysSince.push_back({refresh, key});
}

void ShowCheckpoint::Save(pc::StateWriter& out) const {
  out.Bytes(machine);
  keyboard.Save(out);
  intro::SaveShowVariables(out, show);
  out.Signed(nextRefresh, 8);
  out.Number(keysSince.size(), 1);
  // Unused slots are written too, so the length does not depend on how many keys came.
  for (std::size_t i = 0; i < kMaxKeysSince; ++i) {
    const HandedKey key = i < keysSince.size() ? keysSince[i] : kUnusedKey;
    out.Signed(key.refresh, 8);
    out.Number(static_cast<std::uint8_t>(key.key.kind), 1);
    out.Number(key.key.makeCode, 1);
  }
}

void ShowCheckpoint::Load(pc::StateReader& in) {
  // Read into a separate object and moved over at the end, so a failed load leaves this checkpoint
  // as it was.
  ShowCheckpoint loaded;
  loaded.machine.resize(MachineStateBytes());
  in.Bytes(loaded.machine, "the machine");
  loaded.keyboard.Load(in);
  intro::LoadShowVariables(in, loaded.show);
  loaded.nextRefresh = in.Signed(8, 0, pc::Clock::kLatestRestartRefresh, "the checkpoint's refresh");
  const auto count = in.Number(1, 0, kMaxKeysSince, "the count of keys since the checkpoint");
  for (std::size_t i = 0; i < kMaxKeysSince; ++i) {
    // A slot the list does not use holds nothing.
    const bool used = i < count;
    HandedKey key;
    key.refresh = in.Signed(8, used ? -1 : 0, used ? pc::Clock::kLatestRestartRefresh : 0, "a key's refresh");
    key.key.kind = static_cast<pc::KeyEvent::Kind>(
        in.Number(1, 0, used ? static_cast<std::uint8_t>(pc::KeyEvent::kLastKind) : 0, "a key's kind"));
    key.key.makeCode =
        static_cast<std::uint8_t>(in.Number(1, 0, used ? pc::kBreakCodeBit - 1 : 0, "a key's make code"));
    if (!used) continue;
    // In the order they came, each at or after the point and before the next.
    if (in.ok() && (key.refresh < loaded.nextRefresh ||
                    (!loaded.keysSince.empty() && key.refresh < loaded.keysSince.back().refresh))) {
      // With nextRefresh 100, keys at 100, 100 and 103 pass, and a following 102 fails.
      in.Fail("a key's refresh is out of order");
    }
    loaded.keysSince.push_back(key);
  }
  // The machine read into one that runs nothing, and held with the show's variables to a moment
  // at which the program stands at that resume point.
  if (in.ok()) {
    pc::Machine at(nullptr);
    pc::StateReader bytes(loaded.machine);
    at.LoadState(bytes);
    if (!bytes.ok()) in.Fail(bytes.fault());
    // Take got both values from one machine, so they must agree.
    if (in.ok() && at.NextRetrace() != loaded.nextRefresh) in.Fail("the checkpoint's refresh is not its machine's");
    if (in.ok()) {
      if (auto why = intro::WhyNoResumePoint(loaded.show, at)) in.Fail(*why);
    }
  }
  if (in.ok()) *this = std::move(loaded);
}

// Save writes no length for the machine, so Load takes it from a fresh one, measured once;
// SaveState must therefore write equally many bytes for each machine.
std::size_t ShowCheckpoint::MachineStateBytes() {
  static const std::size_t bytes = [] {
    pc::Machine fresh(nullptr);
    pc::StateWriter out;
    fresh.SaveState(out);
    return out.bytes().size();
  }();
  return bytes;
}

}  // namespace frontend
