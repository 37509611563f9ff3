#include "frontends/libretro/saved_state.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "pc/clock.h"
#include "pc/vga.h"

namespace libretro_core {

namespace {

constexpr std::array<std::uint8_t, 8> kTag = {'B', 'O', 'H', 'S', 'T', 'A', 'T', 'E'};
constexpr std::size_t kHeaderBytes = kTag.size() + 2 + 4;
constexpr std::size_t kChecksumBytes = 4;

// CRC-32 as zlib and PNG compute it (reflected, polynomial EDB88320h): it finds every burst of
// flipped bits up to 32 long, and most others.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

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
  const std::int64_t replay = refresh - (s.show.nextRefresh - 1);
  if (replay < 0 || replay > LongestReplay(s.show.show.stretch)) {
    in.Fail("the frame (" + std::to_string(s.frame) + ") lies outside its stretch");
    return;
  }
  // A key came at the hand-over after one refresh and before the last frame's.
  for (const frontend::HandedKey& key : s.show.keysSince) {
    if (key.refresh >= refresh) in.Fail("a key came after the frame it stands at");
  }
}

}  // namespace

std::int64_t LongestReplay(intro::Stretch stretch) {
  switch (stretch) {
    case intro::Stretch::kLoadPicture:
    case intro::Stretch::kOpening:
      // A picture whose sizes make the show draw for minutes before it looks up: 2^20 refreshes
      // are about four hours of show, far more than any picture of the file's format takes.
      return std::int64_t{1} << 20;
    case intro::Stretch::kPrepareLoop:
    case intro::Stretch::kFrameLoop:
    case intro::Stretch::kClosingScreen:
      return 16;
  }
  return 0;
}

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
  if (length != StateBytes() || bytes.size() < StateBytes()) {
    return "it is " + std::to_string(bytes.size()) + " bytes long and says " + std::to_string(length) +
           ", where a state is " + std::to_string(StateBytes());
  }
  const std::size_t checked = StateBytes() - kChecksumBytes;
  pc::StateReader sealed(bytes.subspan(checked, kChecksumBytes));
  if (Crc32(bytes.first(checked)) != sealed.Number(kChecksumBytes, 0, UINT32_MAX, "the checksum")) {
    return "its checksum does not match";
  }

  SavedSession s;
  s.frame = in.Signed(8, 0, pc::Clock::kLatestRestartRefresh, "the frame");
  const bool ended = in.Flag("whether the show has ended");
  const std::int64_t endedAt = in.Signed(8, 0, pc::Clock::kLatestRestartRefresh, "the frame the show ended at");
  if (ended) s.endedAt = endedAt;
  s.escDown = in.Flag("the ESC key");
  s.endHeldBefore = in.Flag("the pad's end button");
  s.playAgainHeldBefore = in.Flag("the pad's play-again button");
  if (ended) {
    in.Skip(ShowPartBytes(), "the show");
    ReadEnd(in, s);
  } else {
    s.show.Load(in);
    in.Skip(EndPartBytes(), "the end");
  }
  if (in.ok()) CheckTogether(in, s);
  if (!in.ok()) return in.fault();
  session = std::move(s);
  return std::nullopt;
}

}  // namespace libretro_core
