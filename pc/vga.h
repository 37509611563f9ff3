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

  // The mode, the refresh switch and both screens' memory (a saved state), listed once for
  // writing and reading (pc/state_bytes.h). Reading checks each field and fills a card that is
  // kept only when all passed (a fresh machine's), which then notes its whole screen as written.
  template <typename Io, typename Self>
  static void Fields(Io& io, Self& card);
  // A text screen alone, cell by cell, character then attribute (the card's, the closing screen's).
  template <typename Io, typename Screen>
  static void TextFields(Io& io, Screen& text, const char* what) {
    io.Block(BytesOf(text), what);
  }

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
