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
    text_.fill(TextCell{});
  }
}

void Vga::Fill(std::uint16_t offset, std::uint32_t count, std::uint8_t value) {
  changes_.NoteRun(offset, count);
  std::uint32_t at = offset;
  while (count > 0) {
    const std::uint32_t run = std::min<std::uint32_t>(count, kWindowBytes - at);
    std::memset(window_.data() + at, value, run);
    count -= run;
    at = 0;
  }
}

void Vga::Move(std::uint16_t from, std::uint16_t to, std::uint32_t count) {
  if (count == 0 || from == to) return;
  changes_.NoteRun(to, count);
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

void Vga::Save(StateWriter& out) const {
  out.Number(static_cast<std::uint8_t>(mode_), 1);
  out.Flag(refreshOn_);
  out.Bytes(window_);
  SaveText(out, text_);
}

void Vga::SaveText(StateWriter& out, const TextScreen& text) {
  std::uint8_t* at = out.Extend(2 * text.size());
  for (const TextCell& cell : text) {
    *at++ = cell.character;
    *at++ = cell.attribute;
  }
}

void Vga::LoadText(StateReader& in, TextScreen& text, const char* what) {
  for (TextCell& cell : text) {
    cell.character = in.Byte(what);
    cell.attribute = in.Byte(what);
  }
}

void Vga::Load(StateReader& in) {
  const auto mode = static_cast<std::uint8_t>(in.Number(1, 0, 0xFF, "the video mode"));
  if (in.ok() && mode != static_cast<std::uint8_t>(VideoMode::kText80x25) &&
      mode != static_cast<std::uint8_t>(VideoMode::kGraphics320x200)) {
    in.Fail("the video mode is none the card has (" + std::to_string(mode) + ")");
  }
  const bool refreshOn = in.Flag("the refresh switch");
  auto window = std::make_unique<ScreenWindow>();
  in.Bytes(*window, "the graphics screen");
  TextScreen text{};
  LoadText(in, text, "the text screen");
  if (!in.ok()) return;
  mode_ = static_cast<VideoMode>(mode);
  refreshOn_ = refreshOn;
  window_ = *window;
  text_ = text;
  changes_.NoteAll();
}

}  // namespace pc
