/*
 * Draws the monitor image into a pixel buffer the size of the page's box and sends the changed
 * part to the canvas. Target brings buffer and look up to date before each drawing, so Put can
 * rely on the stored width and height.
 */
#include "frontends/web/page_view.h"

#include <algorithm>

#include "frontends/web/page.h"

namespace web {

PageView::PageView() : view_(frontend::kDefaultLook, frontend::AsRgba) {}

frontend::PixelTarget PageView::Target() {
  const ViewSize size = PageViewSize();
  // A box not laid out yet reports 0; at least one pixel keeps the target from being empty.
  const int width = std::max(size.width, 1);
  const int height = std::max(size.height, 1);
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, 0);
  }
  const frontend::Look look = PageLook();
  if (look != view_.GetLook()) view_.SetLook(look);
  return {pixels_.data(), width_, width_, height_};
}

void PageView::Present(pc::Vga& vga, const pc::Dac& dac) {
  view_.Read(vga, dac);
  const std::vector<frontend::Area>& changed = view_.Draw(Target());
  // canvas#screen takes what changed of the screen itself, as the picture takes what changed of it.
  const frontend::Area& box = view_.ScreenChanged();
  if (box.width > 0) {
    screen_.Draw(view_.Image(), box);
    PutScreenArea(screen_.Pixels(), box.x, box.y, box.width, box.height);
  }
  Put(changed);
  shown_ = true;
}

void PageView::Redraw() {
  // Until the first Present there is no frame to draw again.
  if (shown_) Put(view_.Redraw(Target()));
}

// The areas' bounding box, in one put.
void PageView::Put(const std::vector<frontend::Area>& changed) {
  if (changed.empty()) return;
  // Starts inside out, so the first area sets all four edges. Areas 5x5 at (10, 20) and 10x10 at
  // (100, 50) give 100x40 at (10, 20).
  int left = width_, top = height_, right = 0, bottom = 0;
  for (const frontend::Area& area : changed) {
    left = std::min(left, area.x);
    top = std::min(top, area.y);
    right = std::max(right, area.x + area.width);
    bottom = std::max(bottom, area.y + area.height);
  }
  PutViewArea(pixels_.data(), width_, height_, left, top, right - left, bottom - top);
}

}  // namespace web
