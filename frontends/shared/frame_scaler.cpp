#include "frontends/shared/frame_scaler.h"

#include <algorithm>
#include <cstring>

namespace frontend {

namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

FrameScaler::ColourSet ColoursIn(const std::uint8_t* row) {
  FrameScaler::ColourSet set{};
  for (int x = 0; x < pc::kScreenWidth; ++x) set[row[x] / 64] |= std::uint64_t{1} << (row[x] % 64);
  return set;
}

long long PixelCount(const Area& a) { return static_cast<long long>(a.width) * a.height; }

Area Bounding(const Area& a, const Area& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

// The whole bytes in which black and every colour agree on a value other than zero, as a mask
// (the page's alpha). Bytes that are zero throughout (the window's padding byte) come out of any
// mix as zero already: setting them again after every row would cost the window a pass over each
// pixel drawn for nothing.
std::uint32_t SharedBytes(const ColourTable& colours, std::uint32_t black) {
  std::uint32_t differ = 0;
  for (const std::uint32_t colour : colours) differ |= colour ^ black;
  std::uint32_t shared = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    if ((differ >> shift & 0xFF) == 0 && (black >> shift & 0xFF) != 0) shared |= std::uint32_t{0xFF} << shift;
  }
  return shared;
}

}  // namespace

Area PictureArea(int width, int height) {
  int w = width;
  int h = w * kAspectHeight / kAspectWidth;
  if (h > height) {
    h = height;
    w = h * kAspectWidth / kAspectHeight;
  }
  return {(width - w) / 2, (height - h) / 2, w, h};
}

void FrameScaler::Layout(const PixelTarget& target) {
  targetWidth_ = target.width;
  targetHeight_ = target.height;
  picture_ = PictureArea(target.width, target.height);
  scaler_ = Scaler(look_, {pc::kScreenWidth, pc::kScreenHeight}, {picture_.width, picture_.height});
}

void FrameScaler::SetLook(Look look) {
  if (look == look_) return;
  look_ = look;
  targetWidth_ = targetHeight_ = 0;  // laid out again, and drawn whole
}

// The card's note is taken as it is: a pixel written with the value it held is drawn again,
// which costs less than looking for it.
void FrameScaler::NoteWritten(const pc::RowSpans& written) {
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    const pc::ColumnSpan& w = written[y];
    if (w.Empty()) {
      changedSpans_[y] = {};
      continue;
    }
    changedSpans_[y] = {w.first, std::min<int>(w.end, pc::kScreenWidth)};
    rowColoursStale_[y] = true;
  }
}

// A palette change redraws, in every row that holds a changed colour, the span from its first to
// its last pixel of such a colour. A row's colour set is made again only when the palette
// changes, so a row that changes every frame (the scroller's) is looked over once per palette
// change, not once per frame.
void FrameScaler::AddColourChanges(const std::uint8_t* frame, const ColourTable& colours) {
  std::array<bool, pc::kDacEntries> colourChanged{};
  ColourSet changedSet{};
  for (int i = 0; i < pc::kDacEntries; ++i) {
    colourChanged[i] = colours[i] != shownColours_[i];
    if (colourChanged[i]) changedSet[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  if (changedSet == ColourSet{}) return;
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    const std::uint8_t* row = frame + y * pc::kScreenWidth;
    if (rowColoursStale_[y]) {
      rowColours_[y] = ColoursIn(row);
      rowColoursStale_[y] = false;
    }
    const ColourSet& set = rowColours_[y];
    bool touched = false;
    for (std::size_t i = 0; i < set.size(); ++i) touched = touched || (set[i] & changedSet[i]) != 0;
    if (!touched) continue;
    int first = 0;
    while (!colourChanged[row[first]]) ++first;
    int end = pc::kScreenWidth;
    while (!colourChanged[row[end - 1]]) --end;
    Span& span = changedSpans_[y];
    span = span.first < span.end ? Span{std::min(span.first, first), std::max(span.end, end)} : Span{first, end};
  }
}

// Rows with the same span are drawn in one go, so that a look that mixes neighbouring rows
// stretches each source row once (with nearest pixels a row is drawn once and copied to the other
// target rows it covers: about one colour look-up per source pixel).
void FrameScaler::DrawSpan(Span sourceRows, Span span, const std::uint8_t* frame, const ColourTable& colours,
                           const PixelTarget& target, std::uint32_t black, std::uint32_t shared) const {
  std::uint32_t* picture = target.pixels + static_cast<std::ptrdiff_t>(picture_.y) * target.pitch + picture_.x;
  scaler_.DrawRows(
      frame, pc::kScreenWidth, sourceRows, span, reinterpret_cast<std::uint8_t*>(picture),
      static_cast<std::ptrdiff_t>(target.pitch) * sizeof(std::uint32_t),
      [&colours](std::uint8_t index) { return colours[index]; }, black, shared);
}

// Each update area costs the display a request of its own besides its pixels, so an area joins
// the one above it whenever their bounding box carries fewer idle pixels than one more request
// would cost: the scroller's rows make one area, the stars near each other share one.
void FrameScaler::NoteArea(int sourceRow, Span span) {
  const Span columns = scaler_.TargetColumns(span);
  const Span rows = scaler_.TargetRows({sourceRow, sourceRow + 1});
  const Area area{picture_.x + columns.first, picture_.y + rows.first, columns.Length(), rows.Length()};
  if (area.width == 0 || area.height == 0) return;
  if (!changed_.empty()) {
    const Area box = Bounding(changed_.back(), area);
    if (PixelCount(box) - lastAreaUseful_ - PixelCount(area) <= kPixelsPerUpdate) {
      changed_.back() = box;
      lastAreaUseful_ += PixelCount(area);
      return;
    }
  }
  changed_.push_back(area);
  lastAreaUseful_ = PixelCount(area);
}

void FrameScaler::FillBars(const PixelTarget& target, const Area& picture, std::uint32_t black) {
  for (int y = 0; y < target.height; ++y) {
    std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    if (y < picture.y || y >= picture.y + picture.height) {
      std::fill(row, row + target.width, black);
    } else {
      std::fill(row, row + picture.x, black);
      std::fill(row + picture.x + picture.width, row + target.width, black);
    }
  }
}

const std::vector<Area>& FrameScaler::Draw(const std::uint8_t* frame, const ColourTable& colours,
                                           const PixelTarget& target, std::uint32_t black,
                                           const pc::RowSpans& written) {
  changed_.clear();
  if (target.width != targetWidth_ || target.height != targetHeight_) {
    Layout(target);
    redrawAll_ = true;
  }
  if (redrawAll_) {
    FillBars(target, picture_, black);
    changedSpans_.fill(Span{0, pc::kScreenWidth});
    rowColoursStale_.fill(true);
  } else {
    NoteWritten(written);
    AddColourChanges(frame, colours);
  }
  const std::uint32_t shared = SharedBytes(colours, black);
  screenChanged_ = {};
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    const Span span = changedSpans_[y];
    if (span.Empty()) continue;
    const Area row{span.first, y, span.Length(), 1};
    screenChanged_ = screenChanged_.width == 0 ? row : Bounding(screenChanged_, row);
    int end = y + 1;
    while (end < pc::kScreenHeight && changedSpans_[end].first == span.first && changedSpans_[end].end == span.end)
      ++end;
    if (y == 0 || changedSpans_[y - 1].first != span.first || changedSpans_[y - 1].end != span.end) {
      DrawSpan({y, end}, span, frame, colours, target, black, shared);
    }
    if (!redrawAll_) NoteArea(y, span);
    if (frame != shown_.data()) {
      std::memcpy(shown_.data() + y * pc::kScreenWidth + span.first, frame + y * pc::kScreenWidth + span.first,
                  static_cast<std::size_t>(span.end - span.first));
    }
  }
  if (redrawAll_) {
    changed_.assign(1, Area{0, 0, target.width, target.height});
    redrawAll_ = false;
  }
  shownColours_ = colours;
  return changed_;
}

}  // namespace frontend
