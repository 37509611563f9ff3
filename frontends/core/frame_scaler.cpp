#include "frontends/window/frame_scaler.h"

#include <algorithm>
#include <cstring>

namespace window {

namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

// The first of `size` target positions whose centre falls at or after source position `source`
// of `sourceSize`: target position t shows source floor((t + 1/2) * sourceSize / size).
int FirstTargetOf(int source, int sourceSize, int size) {
  // Smallest t with (2t + 1) * sourceSize >= 2 * source * size.
  const long long need = 2LL * source * size - sourceSize;
  if (need <= 0) return 0;
  return static_cast<int>((need + 2LL * sourceSize - 1) / (2LL * sourceSize));
}

// A window two or three times 320 wide (640, 960) gives every source column the same width; the
// stretch is then a fixed number of stores per pixel, which the compiler unrolls.
template <int kWidth>
void StretchRow(const std::uint8_t* from, const std::uint8_t* end, const ColourTable& colours, std::uint32_t* out) {
  for (; from != end; ++from, out += kWidth) {
    const std::uint32_t colour = colours[*from];
    for (int i = 0; i < kWidth; ++i) out[i] = colour;
  }
}

FrameScaler::ColourSet ColoursIn(const std::uint8_t* row) {
  FrameScaler::ColourSet set{};
  for (int x = 0; x < pc::kScreenWidth; ++x) set[row[x] / 64] |= std::uint64_t{1} << (row[x] % 64);
  return set;
}

long long Size(const Area& a) { return static_cast<long long>(a.width) * a.height; }

Area Bounding(const Area& a, const Area& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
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
  for (int x = 0; x <= pc::kScreenWidth; ++x) {
    columnStarts_[x] = picture_.x + FirstTargetOf(x, pc::kScreenWidth, picture_.width);
  }
  for (int y = 0; y <= pc::kScreenHeight; ++y) {
    rowStarts_[y] = picture_.y + FirstTargetOf(y, pc::kScreenHeight, picture_.height);
  }
  columnWidth_ = 0;
  if (picture_.width % pc::kScreenWidth == 0) columnWidth_ = picture_.width / pc::kScreenWidth;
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

// The span is drawn once, pixel run by pixel run, and copied to the other target rows the source
// row covers: the stretch costs about one colour look-up per source pixel.
void FrameScaler::DrawSpan(int sourceRow, Span span, const std::uint8_t* frame, const ColourTable& colours,
                           const PixelTarget& target) const {
  const int top = rowStarts_[sourceRow];
  const int bottom = rowStarts_[sourceRow + 1];
  if (top == bottom || span.first == span.end) return;
  const int left = columnStarts_[span.first];
  const int width = columnStarts_[span.end] - left;
  std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(top) * target.pitch + left;
  const std::uint8_t* in = frame + sourceRow * pc::kScreenWidth;
  switch (columnWidth_) {
    case 2:
      StretchRow<2>(in + span.first, in + span.end, colours, out);
      break;
    case 3:
      StretchRow<3>(in + span.first, in + span.end, colours, out);
      break;
    default: {
      std::uint32_t* p = out;
      for (int x = span.first; x < span.end; ++x) {
        const std::uint32_t colour = colours[in[x]];
        for (int run = columnStarts_[x + 1] - columnStarts_[x]; run > 0; --run) *p++ = colour;
      }
    }
  }
  for (int y = top + 1; y < bottom; ++y) {
    std::memcpy(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + left, out,
                sizeof(std::uint32_t) * static_cast<std::size_t>(width));
  }
}

// Each update area costs the display a request of its own besides its pixels, so an area joins
// the one above it whenever their bounding box carries fewer idle pixels than one more request
// would cost: the scroller's rows make one area, the stars near each other share one.
void FrameScaler::NoteArea(int sourceRow, Span span) {
  const Area area{columnStarts_[span.first], rowStarts_[sourceRow], columnStarts_[span.end] - columnStarts_[span.first],
                  rowStarts_[sourceRow + 1] - rowStarts_[sourceRow]};
  if (area.width == 0 || area.height == 0) return;
  if (!changed_.empty()) {
    const Area box = Bounding(changed_.back(), area);
    if (Size(box) - lastAreaUseful_ - Size(area) <= kPixelsPerUpdate) {
      changed_.back() = box;
      lastAreaUseful_ += Size(area);
      return;
    }
  }
  changed_.push_back(area);
  lastAreaUseful_ = Size(area);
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
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    const Span span = changedSpans_[y];
    if (span.first == span.end) continue;
    DrawSpan(y, span, frame, colours, target);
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

}  // namespace window
