/*
 * Turns a SavedSession into a sealed block of fixed length and back. One list of fields for each
 * part runs against a writer, a reader or a layout, so the three agree on order and width.
 * StateLayout adds the parts up to give StateBytes. WriteState fills either the show's part or the
 * end's and zeros the other, then seals the block with a CRC-32. ReadState judges header, length
 * and seal before the fields, and hands over a session only when everything has passed.
 */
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
constexpr std::size_t kChecksumBytes = 4;

struct Header {
  std::array<std::uint8_t, 8> tag = kTag;
  std::uint16_t version = kStateVersion;
  std::uint32_t length = 0;
};

template <typename Io, typename HeaderOf>
void HeaderFields(Io& io, HeaderOf& h) {
  io.Block(h.tag, "the tag");
  io.Field(h.version, 2, "the format's version");
  io.Field(h.length, 4, "the state's length");
}

// Where the session's end stands, as plain values (SavedSession keeps it as an optional).
struct EndMark {
  bool ended = false;
  std::int64_t at = 0;
};

// The session's own fields, between the header and the show.
template <typename Io, typename Session>
void SessionFields(Io& io, Session& s, EndMark& end) {
  io.Field(s.picture, 4, "the picture's checksum");
  io.Field(s.frame, 8, "the frame", 0, pc::Clock::kLatestRestartRefresh);
  io.Flag(end.ended, "whether the show has ended");
  // While the show runs the upper bound is 0, so an end frame without its flag is refused. On
  // reading, this needs the flag to come first.
  io.Field(end.at, 8, "the frame the show ended at", 0, end.ended ? pc::Clock::kLatestRestartRefresh : 0);
  io.Flag(s.escDown, "the ESC key");
  io.Flag(s.endHeldBefore, "the pad's end button");
  io.Flag(s.playAgainHeldBefore, "the pad's play-again button");
}

// The end: how the program ended, and the closing screen with its cursor.
template <typename Io, typename Session>
void EndFields(Io& io, Session& s) {
  io.Field(s.outcome.kind, 1, "how the program ended", static_cast<std::uint8_t>(intro::Outcome::Kind::kEnded),
           static_cast<std::uint8_t>(intro::Outcome::Kind::kStopped));
  io.Field(s.outcome.exitCode, 2, "the exit code", 0, 255);
  pc::Vga::TextFields(io, s.closingScreen.screen, "the closing screen");
  io.Field(s.closingScreen.cursor.column, 1, "the closing cursor's column", 0, pc::kTextColumns - 1);
  io.Field(s.closingScreen.cursor.row, 1, "the closing cursor's row", 0, pc::kTextRows - 1);
}

// Measured by saving a blank checkpoint, so the length follows the fields by itself. The machine's
// bytes are sized first because Save writes that vector at whatever length it has; left empty, it
// would make the part too short.
std::size_t ShowPartBytes() {
  static const std::size_t bytes = [] {
    ShowCheckpoint blank;
    blank.machine.resize(ShowCheckpoint::MachineStateBytes());
    pc::StateWriter out;
    blank.Save(out);
    return out.bytes().size();
  }();
  return bytes;
}

std::size_t EndPartBytes() {
  pc::StateWriter out;
  pc::FieldsOut io(out);
  const SavedSession blank;
  EndFields(io, blank);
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
  // At frame 101 the refresh handed last is 100: a checkpoint with nextRefresh 100 gives 100 - 99
  // = 1 to replay, while 101 gives 0 and is refused. At frame 0 with nextRefresh 0 the sum is -1 -
  // (-1) = 0, which passes in kLoadPicture alone.
  const std::int64_t fewest = s.frame == 0 && s.show.show.stretch == intro::Stretch::kLoadPicture ? 0 : 1;
  if (replay < fewest || replay > intro::LongestStretch(s.show.show.stretch)) {
    in.Fail("the frame (" + std::to_string(s.frame) + ") lies outside its stretch");
    return;
  }
  // A key came at the hand-over after one refresh and before the last frame's.
  for (const HandedKey& key : s.show.keysSince) {
    // At frame 101 a key handed at refresh 99 passes, and one at 100 does not.
    if (key.refresh >= refresh) in.Fail("a key came after the frame it stands at");
  }
}

}  // namespace

std::size_t StateBytes() {
  static const std::size_t bytes = StateLayout().bytes();
  return bytes;
}

// The caller provides room for StateBytes() bytes in `out`. A session with endedAt set is written
// without its show, one without it loses its outcome and closing screen.
void WriteState(const SavedSession& s, std::span<std::uint8_t> out) {
  pc::StateWriter w;
  w.bytes().reserve(StateBytes());
  pc::FieldsOut io(w);
  const Header header{kTag, kStateVersion, static_cast<std::uint32_t>(StateBytes())};
  HeaderFields(io, header);
  EndMark end{s.endedAt.has_value(), s.endedAt.value_or(0)};
  SessionFields(io, s, end);
  if (s.endedAt) {
    // Zeros of the part's full length keep whatever follows at the same offset, ended or not.
    io.Zeros(ShowPartBytes(), "the show's part");
    EndFields(io, s);
  } else {
    s.show.Save(w);
    io.Zeros(EndPartBytes(), "the end's part");
  }
  // The sum is taken before Number appends its four bytes, so it covers everything but itself.
  w.Number(Crc32(w.bytes()), 4);
  std::memcpy(out.data(), w.bytes().data(), w.bytes().size());
}

std::optional<std::string> ReadState(std::span<const std::uint8_t> bytes, SavedSession& session) {
  pc::StateReader in(bytes);
  pc::FieldsIn io(in);
  Header header;
  HeaderFields(io, header);
  if (!in.ok() || header.tag != kTag) return "it is no state of this core";
  // Judged before the length, since another format may well have another length, and the message
  // should then name the format.
  if (header.version != kStateVersion) {
    return "it is of format " + std::to_string(header.version) + ", this core reads format " +
           std::to_string(kStateVersion);
  }
  if (header.length != StateBytes() || bytes.size() != StateBytes()) {
    return "it is " + std::to_string(bytes.size()) + " bytes long and says " + std::to_string(header.length) +
           ", where a state is " + std::to_string(StateBytes());
  }
  const std::size_t checked = StateBytes() - kChecksumBytes;
  // The seal gets a reader of its own, because `in` stands just after the header and has to go on
  // from there. The length test above keeps both subspans inside the block.
  pc::StateReader sealed(bytes.subspan(checked, kChecksumBytes));
  if (Crc32(bytes.first(checked)) != sealed.Number(kChecksumBytes, 0, UINT32_MAX, "the checksum")) {
    return "its checksum does not match";
  }

  SavedSession s;
  EndMark end;
  SessionFields(io, s, end);
  if (end.ended) {
    s.endedAt = end.at;
    io.Zeros(ShowPartBytes(), "the show's part");
    EndFields(io, s);
  } else {
    s.show.Load(in);
    io.Zeros(EndPartBytes(), "the end's part");
  }
  if (in.ok()) CheckTogether(in, s);
  if (!in.ok()) return in.fault();
  // The caller's session changes here and nowhere earlier, so a refused state leaves it as it was.
  session = std::move(s);
  return std::nullopt;
}

// StateBytes fills its static from this, so a call to StateBytes in here would re-enter that
// initialisation; the header keeps its length of 0, as places and widths are what count. The total
// has to equal what WriteState produces, which puts it in the header and which ReadState demands
// exactly.
pc::FieldsLayout StateLayout() {
  pc::FieldsLayout layout;
  const Header header;
  layout.Part("the header");
  HeaderFields(layout, header);
  const SavedSession blank;
  EndMark end;
  layout.Part("the session");
  SessionFields(layout, blank, end);
  blank.show.Layout(layout);
  layout.Part("the end");
  EndFields(layout, blank);
  layout.Part("the seal");
  const std::uint32_t crc = 0;
  layout.Field(crc, kChecksumBytes, "the CRC-32 of all before it");
  return layout;
}

}  // namespace libretro_core
