// The monitor image, stretched to the 4:3 shape of a VGA monitor through the scaler
// (scaler.h) in one of its looks, drawn into a block of 32-bit pixels, and only where it changed since the frame
// drawn before: most of the screen stands still from frame to frame, and sending less to the
// display is what keeps the window cheap.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontends/shared/monitor_image.h"
#include "frontends/looks/scaler.h"
#include "pc/dac.h"
#include "pc/screen_changes.h"
#include "pc/vga.h"

namespace frontend {

// The 256 colours of the DAC as pixel values of the target's format.
using ColourTable = std::array<std::uint32_t, pc::kDacEntries>;

// Where pixels go: the window surface, or a plain buffer.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;  // pixels from the start of one row to the next
  int width = 0;
  int height = 0;
};

struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Area&) const = default;
};

// The largest 4:3 area that fits a window of the given size, centred; black bars fill the rest.
Area PictureArea(int width, int height);

// What one more update area costs the display, in pixels it could have copied instead: below
// this, two areas are sent as their bounding box.
inline constexpr int kPixelsPerUpdate = 4096;

class FrameScaler {
 public:
  explicit FrameScaler(Look look = kDefaultLook) : look_(look) {}

  Look GetLook() const { return look_; }
  // The next Draw draws everything in the new look.
  void SetLook(Look look);

  // Draws `frame` (320x200 colour indices, row by row) seen through `colours` into `target`.
  // `written` is the card's note of what the show wrote since the last draw, and the one word on
  // what changed: those spans are drawn again, and so is every row that holds a colour whose
  // value changed, from its first to its last pixel of such a colour. A new target size, or
  // Invalidate, redraws everything, bars (`black`) included. Returns the areas of the target that
  // changed, from the top down, neighbours merged where one larger area costs less than two.
  const std::vector<Area>& Draw(const std::uint8_t* frame, const ColourTable& colours, const PixelTarget& target,
                                std::uint32_t black, const pc::RowSpans& written);
  // The target's contents were lost, or it is a new one at the same size, or the frame is no
  // longer the one the notes are about.
  void Invalidate() { redrawAll_ = true; }
  // A row's colours as a 256-bit set, so that a palette change finds the rows it touches cheaply.
  using ColourSet = std::array<std::uint64_t, pc::kDacEntries / 64>;

  // The last frame drawn, for drawing it again into a new target.
  const IndexedFrame& Shown() const { return shown_; }
  const ColourTable& ShownColours() const { return shownColours_; }
  // What the last Draw changed.
  const std::vector<Area>& Changed() const { return changed_; }
  // The box of the 320x200 screen that the last Draw drew again (empty when nothing changed): a
  // front end that also keeps the screen at its own size redraws only this of it.
  const Area& ScreenChanged() const { return screenChanged_; }

 private:
  void Layout(const PixelTarget& target);
  void NoteWritten(const pc::RowSpans& written);
  void AddColourChanges(const std::uint8_t* frame, const ColourTable& colours);
  void DrawSpan(Span sourceRows, Span span, const std::uint8_t* frame, const ColourTable& colours,
                const PixelTarget& target, std::uint32_t black, std::uint32_t shared) const;
  void NoteArea(int sourceRow, Span span);
  static void FillBars(const PixelTarget& target, const Area& picture, std::uint32_t black);

  IndexedFrame shown_{};
  ColourTable shownColours_{};
  std::array<ColourSet, pc::kScreenHeight> rowColours_{};
  std::array<bool, pc::kScreenHeight> rowColoursStale_{};  // the row changed since its set was made
  std::array<Span, pc::kScreenHeight> changedSpans_{};
  bool redrawAll_ = true;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  Area picture_{};
  Look look_ = kDefaultLook;
  Scaler scaler_{look_, {pc::kScreenWidth, pc::kScreenHeight}, {}};  // the screen over picture_
  std::vector<Area> changed_;
  Area screenChanged_{};
  long long lastAreaUseful_ = 0;  // pixels of changed_.back() that really changed
};

}  // namespace frontend
