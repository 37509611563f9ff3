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
  laidOutWindowHeight_ = windowHeight_;
  picture_ = PictureArea(target.width, windowHeight_ > 0 ? windowHeight_ : target.height);
  for (int x = 0; x <= pc::kScreenWidth; ++x) {
    columnStarts_[x] = picture_.x + FirstTargetOf(x, pc::kScreenWidth, picture_.width);
  }
  for (int y = 0; y <= pc::kScreenHeight; ++y) {
    windowRowStarts_[y] = picture_.y + FirstTargetOf(y, pc::kScreenHeight, picture_.height);
    rowStarts_[y] = windowHeight_ > 0 ? y : windowRowStarts_[y];
  }
  columnWidth_ = 0;
  if (picture_.width % pc::kScreenWidth == 0) columnWidth_ = picture_.width / pc::kScreenWidth;
}

// Per row: the span from the first to the last pixel whose index or colour differs from what
// was drawn. Rows that stayed the same cost one memcmp, and a palette change only a look at each
// row's colour set, so a still frame is nearly free.
void FrameScaler::FindChanges(const std::uint8_t* frame, const ColourTable& colours, const pc::RowSpans* written) {
  std::array<bool, pc::kDacEntries> colourChanged{};
  ColourSet changedSet{};
  for (int i = 0; i < pc::kDacEntries; ++i) {
    colourChanged[i] = colours[i] != shownColours_[i];
    if (colourChanged[i]) changedSet[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  const bool anyColourChanged = changedSet != ColourSet{};
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    const std::uint8_t* now = frame + y * pc::kScreenWidth;
    const std::uint8_t* before = shown_.data() + y * pc::kScreenWidth;
    Span span{pc::kScreenWidth, 0};
    const Span looked = written != nullptr ? Span{(*written)[y].first, (*written)[y].end} : Span{0, pc::kScreenWidth};
    if (looked.first < looked.end && std::memcmp(now + looked.first, before + looked.first,
                                                 static_cast<std::size_t>(looked.end - looked.first)) != 0) {
      span = looked;
      while (now[span.first] == before[span.first]) ++span.first;
      while (now[span.end - 1] == before[span.end - 1]) --span.end;
      rowColoursStale_[y] = true;
    }
    if (anyColourChanged) {
      // A row's colour set is only needed when the palette changes, so a row that changes every
      // frame (the scroller's) is looked over once per palette change, not once per frame.
      if (rowColoursStale_[y]) {
        rowColours_[y] = ColoursIn(now);
        rowColoursStale_[y] = false;
      }
      const ColourSet& set = rowColours_[y];
      bool touched = false;
      for (std::size_t i = 0; i < set.size(); ++i) touched = touched || (set[i] & changedSet[i]) != 0;
      if (touched) {
        int first = 0;
        while (!colourChanged[now[first]]) ++first;
        int end = pc::kScreenWidth;
        while (!colourChanged[now[end - 1]]) --end;
        span = {std::min(span.first, first), std::max(span.end, end)};
      }
    }
    changedSpans_[y] = span.first < span.end ? span : Span{};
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

// Rows changed in the same columns make one area, so the display gets few, larger updates.
void FrameScaler::NoteArea(int sourceRow, Span span) {
  const Area area{columnStarts_[span.first], rowStarts_[sourceRow], columnStarts_[span.end] - columnStarts_[span.first],
                  rowStarts_[sourceRow + 1] - rowStarts_[sourceRow]};
  if (area.width == 0 || area.height == 0) return;
  if (!changed_.empty()) {
    Area& last = changed_.back();
    if (last.x == area.x && last.width == area.width && last.y + last.height == area.y) {
      last.height += area.height;
      return;
    }
  }
  changed_.push_back(area);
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
                                           const pc::RowSpans* written) {
  changed_.clear();
  drewWhole_ = false;
  if (target.width != targetWidth_ || target.height != targetHeight_ || windowHeight_ != laidOutWindowHeight_) {
    Layout(target);
    redrawAll_ = true;
  }
  if (redrawAll_) {
    if (windowHeight_ == 0) FillBars(target, picture_, black);
    changedSpans_.fill(Span{0, pc::kScreenWidth});
    rowColoursStale_.fill(true);
  } else {
    FindChanges(frame, colours, written);
  }
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    const Span span = changedSpans_[y];
    if (span.first == span.end) continue;
    DrawSpan(y, span, frame, colours, target);
    NoteArea(y, span);
    if (frame != shown_.data()) {
      std::memcpy(shown_.data() + y * pc::kScreenWidth + span.first, frame + y * pc::kScreenWidth + span.first,
                  static_cast<std::size_t>(span.end - span.first));
    }
  }
  if (redrawAll_) {
    const Area whole = windowHeight_ == 0 ? Area{0, 0, target.width, target.height}
                                          : Area{picture_.x, 0, picture_.width, pc::kScreenHeight};
    changed_.assign(1, whole);
    redrawAll_ = false;
    drewWhole_ = true;
  }
  shownColours_ = colours;
  return changed_;
}

}  // namespace window
