// The VGA card: the 64 KiB graphics window at A000h, the 80x25 text screen at B800h, the mode and
// the refresh switch, and the input status register.
//
// Port 3DAh (read): bit 3 is 1 during the vertical retrace. The graphics window is addressed with
// 16-bit offsets; every offset wraps at 65536, so no access can leave it. Offsets 0-63999 are the
// visible 320x200 screen, the rest of the window is memory that is never shown.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "pc/io_ports.h"
#include "pc/screen_changes.h"
#include "pc/screen_geometry.h"
#include "pc/state_bytes.h"

namespace pc {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr std::uint8_t kBlank = 0x20;
inline constexpr std::uint8_t kDefaultAttribute = 0x07;

enum class VideoMode : std::uint8_t { kText80x25 = 0x03, kGraphics320x200 = 0x13 };

struct TextCell {
  std::uint8_t character = kBlank;
  std::uint8_t attribute = kDefaultAttribute;
};

using TextScreen = std::array<TextCell, kTextColumns * kTextRows>;
using ScreenWindow = std::array<std::uint8_t, kWindowBytes>;

class Vga {
 public:
  VideoMode Mode() const { return mode_; }
  bool RefreshOn() const { return refreshOn_; }
  void SetRefresh(bool on) { refreshOn_ = on; }
  // A mode set clears the memory of the mode it sets.
  void SetMode(VideoMode mode);

  std::uint8_t Read(std::uint16_t offset) const { return window_[offset]; }
  void Write(std::uint16_t offset, std::uint8_t value) {
    window_[offset] = value;
    changes_.Note(offset);
  }
  void Fill(std::uint16_t offset, std::uint32_t count, std::uint8_t value);
  // Overlap-safe: the result is as if the source bytes were set aside first.
  void Move(std::uint16_t from, std::uint16_t to, std::uint32_t count);

  const ScreenWindow& Window() const { return window_; }
  // What was written to the visible screen since the front end last took the changes.
  ScreenChanges& Changes() { return changes_; }
  TextScreen& Text() { return text_; }
  const TextScreen& Text() const { return text_; }

  // The mode, the refresh switch and both screens' memory (a saved state). A card loaded so
  // notes its whole screen as written, since a viewer's picture of it is of another moment.
  void Save(StateWriter& out) const;
  void Load(StateReader& in);
  // A text screen alone, cell by cell, character then attribute (the card's, the closing screen's).
  static void SaveText(StateWriter& out, const TextScreen& text);
  static void LoadText(StateReader& in, TextScreen& text, const char* what);

 private:
  ScreenWindow window_{};
  ScreenChanges changes_;
  TextScreen text_{};
  // Where a move that wraps sets its source aside: 64 KiB, too large for a small stack.
  std::unique_ptr<ScreenWindow> moveScratch_ = std::make_unique<ScreenWindow>();
  VideoMode mode_ = VideoMode::kText80x25;
  bool refreshOn_ = true;
};

}  // namespace pc
