// The core's saved state: what the session holds at a frame, as bytes of one fixed length.
//
// In this order, numbers little-endian: the tag "BOHSTATE", the format's version, the state's
// length; the session (the checksum of the picture its show plays, the next frame, whether and
// where the show ended, ESC as the machine knows it, what the pad held in the frame before); the show as it stood at
// its last resume point (ShowCheckpoint: the machine, the keyboard, the show's variables, the keys since); the end (how
// the program ended, its exit code and the closing screen's text with its cursor); and a CRC-32 of everything before
// it. The part that does not apply (the end while the show runs, the show once it has ended) is zeros, and so is every
// other place not in use.
//
// Reading checks it all before it fills anything: tag, version, the exact length and checksum,
// then every field against its range and the fields against each other and against the stretch
// the show stands in (the machine, the show's variables and the refresh numbers at that resume
// point, a key inside the stretch, a frame no further from its checkpoint than that stretch
// runs). The picture's checksum is the caller's to hold against its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "program/show.h"
#include "frontends/shared/end_screen.h"
#include "frontends/libretro/show_checkpoint.h"

namespace libretro_core {

inline constexpr std::uint16_t kStateVersion = 3;

// Where the session stands, as the core keeps it and as a state holds it.
struct SessionMarks {
  std::int64_t frame = 0;               // the next frame to hand
  std::optional<std::int64_t> endedAt;  // the first frame of the closing screen
  bool escDown = false;                 // as the machine knows it
  bool endHeldBefore = false;           // the pad in the frame before: ESC,
  bool playAgainHeldBefore = false;     // and play again
};

struct SavedSession : SessionMarks {
  std::uint32_t picture = 0;            // the checksum of the picture its show plays (PictureChecksum)
  ShowCheckpoint show;                  // while the show runs
  intro::Outcome outcome;               // once it has ended (no reason: the log said it)
  frontend::TypedScreen closingScreen;  // its text and cursor, DOS's prompt after the program
};

std::size_t StateBytes();
// Where each field stands in a state, part by part (docs/architecture.md has the parts' table).
pc::FieldsLayout StateLayout();
void WriteState(const SavedSession& session, std::span<std::uint8_t> out);
// The session a state holds, or why it is none.
std::optional<std::string> ReadState(std::span<const std::uint8_t> in, SavedSession& session);

}  // namespace libretro_core
