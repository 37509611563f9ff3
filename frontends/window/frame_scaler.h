// The displayed frame, stretched to the 4:3 shape of a VGA monitor, drawn into a block of 32-bit
// pixels with sharp (nearest) pixels, and only where it differs from the frame drawn before: most
// of the screen stands still from frame to frame, and sending less to the display is what keeps
// the window cheap.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/dac.h"
#include "pc/screen_changes.h"
#include "pc/vga.h"

namespace window {

// The 256 colours of the DAC as pixel values of the target's format.
using ColourTable = std::array<std::uint32_t, pc::kDacEntries>;
using IndexedFrame = std::array<std::uint8_t, pc::kVisibleBytes>;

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

class FrameScaler {
 public:
  // Draws `frame` (320x200 colour indices, row by row) seen through `colours` into `target`. A
  // source row is drawn again if any of its 320 indices differs from the frame drawn before, or
  // if it holds a colour whose value changed, and only from its first to its last changed pixel.
  // A new target size, or Invalidate, redraws everything, bars (`black`) included. Returns the
  // areas of the target that changed, from the top down. With `written`, the machine's note of
  // what was written since the last draw, only those pixels are compared: the rest of the frame
  // is known to be as drawn.
  const std::vector<Area>& Draw(const std::uint8_t* frame, const ColourTable& colours, const PixelTarget& target,
                                std::uint32_t black, const pc::RowSpans* written = nullptr);
  // The target's contents were lost, or it is a new one at the same size.
  void Invalidate() { redrawAll_ = true; }
  // With a height, each source row is drawn once, into target row y, and the picture is laid out
  // across for a window as wide as the target and `windowHeight` tall: an output that can repeat
  // a row down the window itself (WindowRowStarts) then gets a third of the pixels to carry.
  // Bars are then the output's to draw. 0 goes back to drawing the window whole.
  void DrawRowsOnce(int windowHeight) { windowHeight_ = windowHeight; }
  // Where the picture sits in the window, and the first window row of each source row (one more
  // entry closes the last).
  const Area& Picture() const { return picture_; }
  using RowStarts = std::array<int, pc::kScreenHeight + 1>;
  const RowStarts& WindowRowStarts() const { return windowRowStarts_; }
  // A row's colours as a 256-bit set, so that a palette change finds the rows it touches cheaply.
  using ColourSet = std::array<std::uint64_t, pc::kDacEntries / 64>;

  // The last frame drawn, for drawing it again into a new target.
  const IndexedFrame& Shown() const { return shown_; }
  // What the last Draw changed, and whether it drew everything.
  const std::vector<Area>& Changed() const { return changed_; }
  bool DrewWhole() const { return drewWhole_; }
  const ColourTable& ShownColours() const { return shownColours_; }

 private:
  void Layout(const PixelTarget& target);
  // Source columns [first, end) of one row; empty when first == end.
  struct Span {
    int first = 0;
    int end = 0;
  };

  void FindChanges(const std::uint8_t* frame, const ColourTable& colours, const pc::RowSpans* written);
  void DrawSpan(int sourceRow, Span span, const std::uint8_t* frame, const ColourTable& colours,
                const PixelTarget& target) const;
  void NoteArea(int sourceRow, Span span);
  static void FillBars(const PixelTarget& target, const Area& picture, std::uint32_t black);

  IndexedFrame shown_{};
  ColourTable shownColours_{};
  std::array<ColourSet, pc::kScreenHeight> rowColours_{};
  std::array<bool, pc::kScreenHeight> rowColoursStale_{};  // the row changed since its set was made
  std::array<Span, pc::kScreenHeight> changedSpans_{};
  bool redrawAll_ = true;
  bool drewWhole_ = false;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  Area picture_{};
  // Nearest-pixel mapping: the first target column of each source column and the first target
  // row of each source row, in target coordinates (one more entry closes the last).
  std::array<int, pc::kScreenWidth + 1> columnStarts_{};
  RowStarts rowStarts_{};        // in the target
  RowStarts windowRowStarts_{};  // in the window: the same unless rows are drawn once
  int windowHeight_ = 0;         // 0: the target is the window
  int laidOutWindowHeight_ = -1;
  int columnWidth_ = 0;  // target columns per source column when all are equal, else 0
  std::vector<Area> changed_;
};

}  // namespace window
