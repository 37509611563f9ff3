#include "frontends/shared/monitor_view.h"

#include <utility>

namespace frontend {

MonitorView::MonitorView(Look look, PixelOf pixelOf) : pixelOf_(std::move(pixelOf)), scaler_(look) {}

void MonitorView::Read(pc::Vga& vga, const pc::Dac& dac) {
  // The note of a refresh that was read and never drawn is lost with it; the next drawing is
  // then drawn whole.
  if (readNotDrawn_) scaler_.Invalidate();
  LearnBlack();
  image_.Read(vga, dac);
  written_ = vga.Changes().Take();
  UpdateColours(dac.Generation());
  readNotDrawn_ = true;
}

// Asked once, at the first drawing or read: a target's format is known for sure only once the
// front end has its first target.
void MonitorView::LearnBlack() {
  if (blackKnown_) return;
  black_ = pixelOf_(Rgb{});
  blackKnown_ = true;
}

// The image's colours as the target's pixels; a blank image is all black, like its palette.
void MonitorView::UpdateColours(std::uint64_t dacGeneration) {
  const bool blank = image_.blank;
  if (coloursValid_ && blank == coloursBlank_ && (blank || dacGeneration == coloursGeneration_)) return;
  palette_ = image_.palette;
  if (blank) {
    colours_.fill(black_);
  } else {
    for (int i = 0; i < pc::kDacEntries; ++i) colours_[i] = pixelOf_(palette_[i]);
  }
  coloursGeneration_ = dacGeneration;
  coloursBlank_ = blank;
  coloursValid_ = true;
}

const std::vector<Area>& MonitorView::Draw(const PixelTarget& target) {
  readNotDrawn_ = false;
  // The card's note covers its own screen; the blank frame is another, so a switch to or from
  // it redraws everything (and while it lasts, what the show writes is not seen).
  const bool blank = image_.blank;
  if (blank != shownBlank_) scaler_.Invalidate();
  shownBlank_ = blank;
  shownPalette_ = palette_;
  return scaler_.Draw(image_.pixels.data(), colours_, target, black_, blank ? pc::RowSpans{} : written_);
}

const std::vector<Area>& MonitorView::Redraw(const PixelTarget& target) {
  LearnBlack();
  scaler_.Invalidate();
  const ColourTable colours = scaler_.ShownColours();
  return scaler_.Draw(scaler_.Shown().data(), colours, target, black_, pc::RowSpans{});
}

}  // namespace frontend
