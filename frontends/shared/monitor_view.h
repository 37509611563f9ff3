// What the monitor shows, in a look, as a block of 32-bit pixels that a front end puts on its
// display: at each presented refresh the monitor image is read with the card's note of what the
// show wrote since, and drawn through the frame scaler (frame_scaler.h) only where it changed.
// The window draws into its SDL surface, the page into the pixels of its canvas#view; each gives
// the pixel format of its own as a function of 8-bit levels.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/shared/frame_colours.h"
#include "frontends/shared/frame_scaler.h"
#include "frontends/shared/monitor_image.h"
#include "frontends/shared/rgb.h"
#include "pc/dac.h"
#include "pc/screen_changes.h"
#include "pc/vga.h"

namespace frontend {

class MonitorView {
 public:
  MonitorView(Look look, PixelOf pixelOf);

  // What the display shows now, and the card's note of what was written since the last read.
  void Read(pc::Vga& vga, const pc::Dac& dac);
  const MonitorImage& Image() const { return image_; }
  // Draws the image read last into `target` where it changed since the last drawing (all of it
  // after Invalidate, a new size, a new look, or a read that was not drawn). Returns the areas of
  // the target that changed (FrameScaler::Draw).
  const std::vector<Area>& Draw(const PixelTarget& target);
  // The last frame drawn, drawn again whole: the target lost its pixels, or it is a new one.
  const std::vector<Area>& Redraw(const PixelTarget& target);
  void Invalidate() { scaler_.Invalidate(); }

  Look GetLook() const { return scaler_.GetLook(); }
  // The next drawing is in `look`, whole.
  void SetLook(Look look) { scaler_.SetLook(look); }

  // The box of the 320x200 screen that the last Draw or Redraw drew again.
  const Area& ScreenChanged() const { return scaler_.ScreenChanged(); }

  // The frame last drawn, as colour indices and the colours they stood for.
  const IndexedFrame& ShownFrame() const { return scaler_.Shown(); }
  const Palette8& ShownPalette() const { return shownPalette_; }

 private:
  void LearnBlack();
  void UpdateColours(std::uint64_t dacGeneration);

  PixelOf pixelOf_;
  std::uint32_t black_ = 0;
  bool blackKnown_ = false;
  MonitorImage image_;  // the refresh being presented
  pc::RowSpans written_{};
  bool readNotDrawn_ = false;
  FrameScaler scaler_;
  ColourTable colours_{};
  Palette8 palette_{};  // what colours_ shows, in 8-bit levels
  Palette8 shownPalette_{};
  // What colours_ was built from; the DAC counts its changes, so a still palette costs nothing.
  std::uint64_t coloursGeneration_ = 0;
  bool coloursBlank_ = false;
  bool coloursValid_ = false;
  // Whether the last frame drawn was the blank one rather than the card's screen.
  bool shownBlank_ = false;
};

}  // namespace frontend
