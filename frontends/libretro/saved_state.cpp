#include "frontends/libretro/saved_state.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "frontends/libretro/crc32.h"
#include "pc/clock.h"
#include "program/resume_points.h"
#include "pc/vga.h"

namespace libretro_core {

namespace {

constexpr std::array<std::uint8_t, 8> kTag = {'B', 'O', 'H', 'S', 'T', 'A', 'T', 'E'};
constexpr std::size_t kHeaderBytes = kTag.size() + 2 + 4;
constexpr std::size_t kChecksumBytes = 4;

void WriteEnd(pc::StateWriter& out, const SavedSession& s) {
  out.Number(static_cast<std::uint8_t>(s.outcome.kind), 1);
  out.Signed(s.outcome.exitCode, 2);
  pc::Vga::SaveText(out, s.closingScreen.screen);
  out.Number(static_cast<std::uint64_t>(s.closingScreen.cursor.column), 1);
  out.Number(static_cast<std::uint64_t>(s.closingScreen.cursor.row), 1);
}

void ReadEnd(pc::StateReader& in, SavedSession& s) {
  const auto kind = in.Number(1, static_cast<std::uint8_t>(intro::Outcome::Kind::kEnded),
                              static_cast<std::uint8_t>(intro::Outcome::Kind::kStopped), "how the program ended");
  s.outcome = {static_cast<intro::Outcome::Kind>(kind), static_cast<int>(in.Signed(2, 0, 255, "the exit code")), {}};
  pc::Vga::LoadText(in, s.closingScreen.screen, "the closing screen");
  s.closingScreen.cursor.column =
      static_cast<int>(in.Number(1, 0, pc::kTextColumns - 1, "the closing cursor's column"));
  s.closingScreen.cursor.row = static_cast<int>(in.Number(1, 0, pc::kTextRows - 1, "the closing cursor's row"));
}

std::size_t ShowPartBytes() {
  static const std::size_t bytes = [] {
    frontend::ShowCheckpoint blank;
    blank.machine.resize(frontend::ShowCheckpoint::MachineStateBytes());
    pc::StateWriter out;
    blank.Save(out);
    return out.bytes().size();
  }();
  return bytes;
}

std::size_t EndPartBytes() {
  pc::StateWriter out;
  WriteEnd(out, {});
  return out.bytes().size();
}

// A run of zeros where the part that does not apply stands; skipped when read.
void Zeros(pc::StateWriter& out, std::size_t count) { out.bytes().resize(out.bytes().size() + count, 0); }

// The session's own fields, between the header and the show.
void WriteSession(pc::StateWriter& w, const SavedSession& s) {
  w.Number(s.picture, 4);
  w.Signed(s.frame, 8);
  w.Flag(s.endedAt.has_value());
  w.Signed(s.endedAt.value_or(0), 8);
  w.Flag(s.escDown);
  w.Flag(s.endHeldBefore);
  w.Flag(s.playAgainHeldBefore);
}

std::size_t SessionPartBytes() {
  pc::StateWriter out;
  WriteSession(out, {});
  return out.bytes().size();
}

// The fields against each other, once each has passed alone.
void CheckTogether(pc::StateReader& in, const SavedSession& s) {
  if (s.endedAt) {
    if (*s.endedAt > s.frame) in.Fail("the show ended after the frame it stands at");
    return;
  }
  const std::int64_t refresh = s.frame - 1;  // the refresh handed last
  // The refreshes run since the resume point: none only before the show's first frame, as a
  // host stands at a refresh that began after the last point the show passed.
  const std::int64_t replay = refresh - (s.show.nextRefresh - 1);
  const std::int64_t fewest = s.frame == 0 && s.show.show.stretch == intro::Stretch::kLoadPicture ? 0 : 1;
  if (replay < fewest || replay > intro::LongestStretch(s.show.show.stretch)) {
    in.Fail("the frame (" + std::to_string(s.frame) + ") lies outside its stretch");
    return;
  }
  // A key came at the hand-over after one refresh and before the last frame's.
  for (const frontend::HandedKey& key : s.show.keysSince) {
    if (key.refresh >= refresh) in.Fail("a key came after the frame it stands at");
  }
}

}  // namespace

std::size_t StateBytes() {
  static const std::size_t bytes =
      kHeaderBytes + SessionPartBytes() + ShowPartBytes() + EndPartBytes() + kChecksumBytes;
  return bytes;
}

void WriteState(const SavedSession& s, std::span<std::uint8_t> out) {
  pc::StateWriter w;
  w.bytes().reserve(StateBytes());
  w.Bytes(kTag);
  w.Number(kStateVersion, 2);
  w.Number(StateBytes(), 4);
  WriteSession(w, s);
  if (s.endedAt) {
    Zeros(w, ShowPartBytes());
    WriteEnd(w, s);
  } else {
    s.show.Save(w);
    Zeros(w, EndPartBytes());
  }
  w.Number(Crc32(w.bytes()), 4);
  std::memcpy(out.data(), w.bytes().data(), w.bytes().size());
}

std::optional<std::string> ReadState(std::span<const std::uint8_t> bytes, SavedSession& session) {
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kTag.data(), kTag.size()) != 0) {
    return "it is no state of this core";
  }
  pc::StateReader in(bytes);
  in.Skip(kTag.size(), "the tag");
  const auto version = in.Number(2, 0, 0xFFFF, "the version");
  if (version != kStateVersion) {
    return "it is of format " + std::to_string(version) + ", this core reads format " + std::to_string(kStateVersion);
  }
  const auto length = in.Number(4, 0, 0xFFFFFFFF, "the length");
  if (length != StateBytes() || bytes.size() != StateBytes()) {
    return "it is " + std::to_string(bytes.size()) + " bytes long and says " + std::to_string(length) +
           ", where a state is " + std::to_string(StateBytes());
  }
  const std::size_t checked = StateBytes() - kChecksumBytes;
  pc::StateReader sealed(bytes.subspan(checked, kChecksumBytes));
  if (Crc32(bytes.first(checked)) != sealed.Number(kChecksumBytes, 0, UINT32_MAX, "the checksum")) {
    return "its checksum does not match";
  }

  SavedSession s;
  s.picture = static_cast<std::uint32_t>(in.Number(4, 0, UINT32_MAX, "the picture's checksum"));
  s.frame = in.Signed(8, 0, pc::Clock::kLatestRestartRefresh, "the frame");
  const bool ended = in.Flag("whether the show has ended");
  const std::int64_t endedAt =
      in.Signed(8, 0, ended ? pc::Clock::kLatestRestartRefresh : 0, "the frame the show ended at");
  if (ended) s.endedAt = endedAt;
  s.escDown = in.Flag("the ESC key");
  s.endHeldBefore = in.Flag("the pad's end button");
  s.playAgainHeldBefore = in.Flag("the pad's play-again button");
  if (ended) {
    in.Zeros(ShowPartBytes(), "the show's part");
    ReadEnd(in, s);
  } else {
    s.show.Load(in);
    in.Zeros(EndPartBytes(), "the end's part");
  }
  if (in.ok()) CheckTogether(in, s);
  if (!in.ok()) return in.fault();
  session = std::move(s);
  return std::nullopt;
}

}  // namespace libretro_core
