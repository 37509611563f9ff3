/*
 * Implements the card's bulk work on the graphics window: clearing on a mode set, filling and
 * moving with wrap at 64 KiB, and listing the card's fields for a saved state. Fill and Move
 * report the written range to the change tracker, which has to see each write to the visible
 * screen for a front end to redraw it.
 */
#include "pc/vga.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace pc {

void Vga::SetMode(VideoMode mode) {
  mode_ = mode;
  if (mode == VideoMode::kGraphics320x200) {
    window_.fill(0);
    changes_.NoteAll();
  } else {
    // The change tracker covers graphics rows only, so nothing is noted here.
    text_.fill(TextCell{});
  }
}

void Vga::Fill(std::uint16_t offset, std::uint32_t count, std::uint8_t value) {
  changes_.NoteRun(offset, count);
  std::uint32_t at = offset;
  while (count > 0) {
    // With offset 65000 and count 1000, the first run is 536 bytes and the second writes 464 from
    // offset 0.
    const std::uint32_t run = std::min<std::uint32_t>(count, kWindowBytes - at);
    std::memset(window_.data() + at, value, run);
    count -= run;
    at = 0;
  }
}

void Vga::Move(std::uint16_t from, std::uint16_t to, std::uint32_t count) {
  if (count == 0 || from == to) return;
  changes_.NoteRun(to, count);
  // Ending exactly at 65536 is no wrap. The last test also catches counts so large that the 32-bit
  // sums overflow.
  const bool wraps = from + count > kWindowBytes || to + count > kWindowBytes || count > kWindowBytes;
  if (!wraps) {
    std::memmove(window_.data() + to, window_.data() + from, count);
    return;
  }
  // A block that crosses the end of the window: set the source aside, then write it.
  ScreenWindow& source = *moveScratch_;
  for (std::uint32_t i = 0; i < count; ++i) source[i % kWindowBytes] = window_[(from + i) % kWindowBytes];
  for (std::uint32_t i = 0; i < count; ++i) window_[(to + i) % kWindowBytes] = source[i % kWindowBytes];
}

template <typename Io, typename Self>
void Vga::Fields(Io& io, Self& card) {
  io.Field(card.mode_, 1, "the video mode");
  io.Check(card.mode_ == VideoMode::kText80x25 || card.mode_ == VideoMode::kGraphics320x200, [&] {
    return "the video mode is none the card has (" + std::to_string(static_cast<int>(card.mode_)) + ")";
  });
  io.Flag(card.refreshOn_, "the refresh switch");
  io.Block(card.window_, "the graphics screen");
  TextFields(io, card.text_, "the text screen");
}

// The template's body is visible only here, so each kind of Io needs its own instantiation.
template void Vga::Fields(FieldsOut&, const Vga&);
template void Vga::Fields(FieldsIn&, Vga&);
template void Vga::Fields(FieldsLayout&, const Vga&);

}  // namespace pc
