// libFuzzer target over the core's saved states: each input is a set of changes to a real state
// (before the first frame, in the opening, in the loop, on the closing screen), which is sealed
// again with a checksum that matches unless the input says otherwise, so that the fuzzer reaches
// past the checksum into every field's check and into the show that a state resumes. A state is
// loaded or refused; a loaded one is played on for 20 frames. A crash, a sanitizer report or a
// load that hangs is a finding.
//
// Input: byte 0 picks the state (its low two bits) and whether to seal it again (bit 7 clear);
// then changes of four bytes each, a 24-bit little-endian offset (taken modulo the state's
// length) and the byte to put there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "frontends/libretro/core_session.h"
#include "host/disk_files.h"

namespace {

using State = std::vector<std::uint8_t>;

constexpr int kFramesAfterLoad = 20;

libretro_core::CoreSession& Session() {
  static const auto session = std::make_unique<libretro_core::CoreSession>(
      std::make_shared<host::DiskFiles>(std::filesystem::path(INTRO_PICTURE).parent_path()), std::nullopt, [] {
        return pc::TimeOfDay{12, 0, 0, 0};
      });
  return *session;
}

State SavedNow() {
  State state(libretro_core::CoreSession::StateBytes());
  if (Session().Save(state)) std::abort();  // a state of a session in good order always saves
  return state;
}

// The states the inputs change: made once, by playing the show.
const std::array<State, 4>& BaseStates() {
  static const std::array<State, 4> states = [] {
    std::array<State, 4> made;
    made[0] = SavedNow();
    for (int n = 0; n < 100; ++n) Session().Run({});
    made[1] = SavedNow();
    for (int n = 0; n < 500; ++n) Session().Run({});
    made[2] = SavedNow();
    for (int n = 0; n < 2; ++n) Session().Run({.endShow = true});
    for (int n = 0; n < 4; ++n) Session().Run({});
    made[3] = SavedNow();
    return made;
  }();
  return states;
}

// CRC-32 as the core seals its states (reflected, EDB88320h), kept apart from the core's own code
// on purpose: a fault in the core's is then a refused state here, not a matching one.
std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t count) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < count; ++i) {
    c ^= bytes[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  BaseStates();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  State state = BaseStates()[data[0] & 3];
  for (std::size_t at = 1; at + 4 <= size; at += 4) {
    const std::size_t offset = (data[at] | data[at + 1] << 8 | data[at + 2] << 16) % state.size();
    state[offset] = data[at + 3];
  }
  if ((data[0] & 0x80) == 0) {
    const std::uint32_t crc = Crc32(state.data(), state.size() - 4);
    for (int i = 0; i < 4; ++i) state[state.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
  }
  // Long enough for every table a field indexes to be read: three glyphs of the scroller, and as
  // many steps of the wave.
  if (!Session().Load(state)) {
    for (int n = 0; n < kFramesAfterLoad; ++n) Session().Run({});
  }
  return 0;
}
