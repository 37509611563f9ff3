#include "frontends/shared/frame_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace frontend {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kUntouched = 0x12345678;
constexpr int kPadding = 5;  // a surface's rows may be longer than its width
const pc::RowSpans kNone{};

struct FakeSurface {
  FakeSurface(int width, int height)
      : pixels(static_cast<std::size_t>((width + kPadding) * height), kUntouched),
        target{pixels.data(), width + kPadding, width, height} {}
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * target.pitch + x)]; }
  std::vector<std::uint32_t> pixels;
  PixelTarget target;
};

IndexedFrame Pattern() {
  IndexedFrame frame;
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) frame[y * pc::kScreenWidth + x] = (x * 7 + y * 13) % 256;
  }
  return frame;
}

ColourTable Colours() {
  ColourTable colours;
  for (int i = 0; i < pc::kDacEntries; ++i) colours[i] = kBlack | static_cast<std::uint32_t>(i * 0x010305);
  return colours;
}

// The source pixel a target pixel of the picture shows: the one under its centre.
int SourceOf(int target, int targetSize, int sourceSize) { return (2 * target + 1) * sourceSize / (2 * targetSize); }

struct AreaCase {
  int width, height;
  Area picture;
};

TEST(PictureArea, IsTheLargestCentredFourByThreeArea) {
  const AreaCase cases[] = {
      {960, 720, {0, 0, 960, 720}},   {640, 480, {0, 0, 640, 480}},   {1920, 1080, {240, 0, 1440, 1080}},
      {800, 800, {0, 100, 800, 600}}, {1000, 720, {20, 0, 960, 720}}, {320, 240, {0, 0, 320, 240}},
  };
  for (const AreaCase& c : cases) EXPECT_EQ(PictureArea(c.width, c.height), c.picture) << c.width << "x" << c.height;
}

// Every pixel of the window: the nearest source pixel inside the picture, black in the bars,
// and nothing written past a row's width.
TEST(FrameScaler, DrawsTheWholeWindowWithNearestPixels) {
  const IndexedFrame frame = Pattern();
  const ColourTable colours = Colours();
  for (auto [width, height] : {std::pair{960, 720}, {640, 480}, {1280, 1024}, {1023, 767}, {333, 250}}) {
    FakeSurface surface(width, height);
    FrameScaler scaler(Look::kPixels);
    const auto& changed = scaler.Draw(frame.data(), colours, surface.target, kBlack, kNone);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], (Area{0, 0, width, height}));
    const Area p = PictureArea(width, height);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width + kPadding; ++x) {
        std::uint32_t expected = kBlack;
        if (x >= width) {
          expected = kUntouched;
        } else if (x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height) {
          const int sx = SourceOf(x - p.x, p.width, pc::kScreenWidth);
          const int sy = SourceOf(y - p.y, p.height, pc::kScreenHeight);
          expected = colours[frame[sy * pc::kScreenWidth + sx]];
        }
        wrong += surface.pixels[static_cast<std::size_t>(y * surface.target.pitch + x)] != expected;
      }
    }
    EXPECT_EQ(wrong, 0) << width << "x" << height;
  }
}

// The first of `size` target positions that shows source position `source` or one after it.
int TargetStart(int source, int size, int sourceSize) {
  int t = 0;
  while (t < size && SourceOf(t, size, sourceSize) < source) ++t;
  return t;
}

// The area of a 960x720 window that shows source rows first..last, columns [left, right).
Area Shows(int first, int last, int left = 0, int right = pc::kScreenWidth) {
  const int top = TargetStart(first, 720, pc::kScreenHeight);
  const int bottom = TargetStart(last + 1, 720, pc::kScreenHeight);
  const int x = TargetStart(left, 960, pc::kScreenWidth);
  return {x, top, TargetStart(right, 960, pc::kScreenWidth) - x, bottom - top};
}

Area Bounding(const Area& a, const Area& b) {
  const int x = std::min(a.x, b.x);
  const int y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

// A change to the frame as the show makes it: pixels painted, and the card's note of them.
struct Change {
  IndexedFrame& frame;
  ColourTable& colours;
  pc::RowSpans& written;
  void Paint(int y, int x0, int x1, std::uint8_t c) {
    for (int x = x0; x < x1; ++x) frame[y * pc::kScreenWidth + x] = c;
    pc::ColumnSpan& span = written[y];
    span = span.Empty()
               ? pc::ColumnSpan{static_cast<std::uint16_t>(x0), static_cast<std::uint16_t>(x1)}
               : pc::ColumnSpan{std::min<std::uint16_t>(span.first, x0), std::max<std::uint16_t>(span.end, x1)};
  }
};

// The screen at its own size as `colours` show `frame`.
std::vector<std::uint32_t> ScreenPixels(const IndexedFrame& frame, const ColourTable& colours) {
  std::vector<std::uint32_t> pixels(frame.size());
  for (std::size_t i = 0; i < frame.size(); ++i) pixels[i] = colours[frame[i]];
  return pixels;
}

// `before` with only `box` of it taken from `after`.
std::vector<std::uint32_t> RedrawnIn(const Area& box, std::vector<std::uint32_t> before,
                                     const std::vector<std::uint32_t>& after) {
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) before[y * pc::kScreenWidth + x] = after[y * pc::kScreenWidth + x];
  }
  return before;
}

struct ChangeCase {
  const char* what;
  std::function<void(Change&)> change;
  std::vector<Area> changed;
};

// After a first full draw, only what the card noted as written is drawn again, and every row
// holding a colour whose value changed, from its first to its last pixel of such a colour; areas
// near each other are sent as one where that costs the display less than two.
TEST(FrameScaler, RedrawsOnlyWrittenSpansAndRowsWhoseColoursChanged) {
  const IndexedFrame base = Pattern();
  const ColourTable baseColours = Colours();
  const ChangeCase cases[] = {
      {"nothing", [](Change&) {}, {}},
      {"one pixel of row 50", [](Change& c) { c.Paint(50, 10, 11, 0); }, {Shows(50, 50, 10, 11)}},
      {"the last pixel of the last row", [](Change& c) { c.Paint(199, 319, 320, 0); }, {Shows(199, 199, 319, 320)}},
      {"two pixels far apart in one row",
       [](Change& c) {
         c.Paint(7, 3, 4, 0);
         c.Paint(7, 200, 201, 0);
       },
       {Shows(7, 7, 3, 201)}},
      {"rows 128-134 whole, as the scroller shifts them, and row 0",
       [](Change& c) {
         c.Paint(0, 0, 1, 1);
         for (int y = 128; y <= 134; ++y) c.Paint(y, 0, 320, 0);
       },
       {Shows(0, 0, 0, 1), Shows(128, 134)}},
      {"rows 40 and 41 at opposite ends: two areas",
       [](Change& c) {
         c.Paint(40, 5, 9, 0);
         c.Paint(41, 300, 302, 0);
       },
       {Shows(40, 40, 5, 9), Shows(41, 41, 300, 302)}},
      {"two stars a few rows and columns apart: one area",
       [](Change& c) {
         c.Paint(10, 100, 102, 0);
         c.Paint(14, 110, 112, 0);
       },
       {Bounding(Shows(10, 10, 100, 102), Shows(14, 14, 110, 112))}},
      {"a written pixel that keeps its value is drawn all the same",
       [](Change& c) { c.Paint(60, 20, 21, c.frame[60 * pc::kScreenWidth + 20]); },
       {Shows(60, 60, 20, 21)}},
      {"a colour only rows 20 and 21 hold, near enough for one area",
       [](Change& c) {
         for (auto& i : c.frame) i = 0;
         c.Paint(20, 0, 3, 17);
         c.Paint(20, 250, 251, 17);
         c.Paint(21, 100, 101, 17);
         c.colours[17] = kBlack;
       },
       {Bounding(Shows(20, 20, 0, 251), Shows(21, 21, 100, 101))}},
      {"a colour rows 20 and 190 hold",
       [](Change& c) {
         for (auto& i : c.frame) i = 0;
         c.Paint(20, 0, 3, 17);
         c.Paint(190, 300, 301, 17);
         c.colours[17] = kBlack;
       },
       {Shows(20, 20, 0, 3), Shows(190, 190, 300, 301)}},
      {"a colour no row holds",
       [](Change& c) {
         for (auto& i : c.frame) i = 0;
         c.colours[200] = kBlack;
       },
       {}},
  };
  // In every look the frame drawn in parts is the frame drawn whole; with nearest pixels the
  // areas sent are exactly those that show the change, and a mixing look's cover at least those.
  for (const Look look : kLooks) {
    for (const ChangeCase& c : cases) {
      SCOPED_TRACE(std::string(LookName(look)) + ": " + c.what);
      FakeSurface surface(960, 720);
      FrameScaler scaler(look);
      IndexedFrame frame = base;
      ColourTable colours = baseColours;
      IndexedFrame changedFrame = frame;
      ColourTable changedColours = colours;
      pc::RowSpans written{};
      Change change{changedFrame, changedColours, written};
      c.change(change);
      // For colour changes the first frame is the changed one with the old colours: the second
      // draw then changes only colours, and nothing is written.
      if (changedColours != colours) {
        frame = changedFrame;
        written = {};
      }
      scaler.Draw(frame.data(), colours, surface.target, kBlack, kNone);
      const std::vector<Area> changed =
          scaler.Draw(changedFrame.data(), changedColours, surface.target, kBlack, written);
      if (look == Look::kPixels) {
        EXPECT_EQ(changed, c.changed);
      } else {
        for (const Area& shows : c.changed) {
          const bool covered = std::any_of(changed.begin(), changed.end(), [&](const Area& a) {
            return a.x <= shows.x && a.y <= shows.y && a.x + a.width >= shows.x + shows.width &&
                   a.y + a.height >= shows.y + shows.height;
          });
          EXPECT_TRUE(covered) << shows.x << "," << shows.y << " " << shows.width << "x" << shows.height;
        }
      }
      // The screen kept at its own size beside the picture needs only the box named redrawn.
      const std::vector<std::uint32_t> shown = ScreenPixels(changedFrame, changedColours);
      EXPECT_EQ(RedrawnIn(scaler.ScreenChanged(), ScreenPixels(frame, colours), shown), shown);
      if (c.changed.empty()) {
        EXPECT_EQ(scaler.ScreenChanged(), Area{});
      }
      FakeSurface fresh(960, 720);
      FrameScaler freshScaler(look);
      freshScaler.Draw(changedFrame.data(), changedColours, fresh.target, kBlack, kNone);
      EXPECT_EQ(surface.pixels, fresh.pixels) << "the result is not the frame drawn whole";
    }
  }
}

// The window and the recorder draw the same picture: the frame scaler's 4:3 area is the scaler's
// plane of the frame's colours, in every look and at sizes with and without bars.
TEST(FrameScaler, DrawsWhatTheScalerMakesOfAPlane) {
  const IndexedFrame frame = Pattern();
  const ColourTable colours = Colours();
  std::vector<std::uint32_t> plane(pc::kVisibleBytes);
  for (int i = 0; i < pc::kVisibleBytes; ++i) plane[static_cast<std::size_t>(i)] = colours[frame[i]];
  for (const Look look : kLooks) {
    for (auto [width, height] : {std::pair{960, 720}, {1920, 1080}, {1001, 750}}) {
      FakeSurface surface(width, height);
      FrameScaler(look).Draw(frame.data(), colours, surface.target, kBlack, kNone);
      const Area p = PictureArea(width, height);
      std::vector<std::uint32_t> expected(static_cast<std::size_t>(p.width) * p.height);
      // The plane's pixels are the words in memory: black's bytes in the machine's own order.
      BlackBytes black{};
      std::memcpy(black.data(), &kBlack, sizeof kBlack);
      Scaler(look, {pc::kScreenWidth, pc::kScreenHeight}, {p.width, p.height})
          .ScalePlane({reinterpret_cast<std::uint8_t*>(plane.data()), pc::kScreenWidth, pc::kScreenHeight,
                       pc::kScreenWidth * 4},
                      {reinterpret_cast<std::uint8_t*>(expected.data()), p.width, p.height, p.width * 4}, 4, black);
      int wrong = 0;
      for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
          wrong += surface.At(p.x + x, p.y + y) != expected[static_cast<std::size_t>(y * p.width + x)];
        }
      }
      EXPECT_EQ(wrong, 0) << LookName(look) << " " << width << "x" << height;
    }
  }
}

// The card's note is the one word on what changed: a pixel changed without a note is not looked
// at, but a palette change still reaches every row that holds the colour, noted or not.
TEST(FrameScaler, LooksOnlyAtWhatTheCardNoted) {
  const ColourTable colours = Colours();
  IndexedFrame frame = Pattern();
  FakeSurface surface(960, 720);
  FrameScaler scaler(Look::kPixels);
  scaler.Draw(frame.data(), colours, surface.target, kBlack, kNone);
  frame[60 * pc::kScreenWidth + 20] = 0;  // not noted
  EXPECT_TRUE(scaler.Draw(frame.data(), colours, surface.target, kBlack, kNone).empty());
  ColourTable changed = colours;
  changed[frame[60 * pc::kScreenWidth + 21]] = kBlack;
  EXPECT_FALSE(scaler.Draw(frame.data(), changed, surface.target, kBlack, kNone).empty());
}

TEST(FrameScaler, DrawsEverythingAgainAfterANewSizeOrInvalidate) {
  const IndexedFrame frame = Pattern();
  const ColourTable colours = Colours();
  FrameScaler scaler(Look::kPixels);
  FakeSurface small(640, 480);
  FakeSurface large(1280, 960);
  scaler.Draw(frame.data(), colours, small.target, kBlack, kNone);
  EXPECT_EQ(scaler.Draw(frame.data(), colours, large.target, kBlack, kNone), (std::vector<Area>{{0, 0, 1280, 960}}));
  EXPECT_EQ(scaler.ScreenChanged(), (Area{0, 0, pc::kScreenWidth, pc::kScreenHeight}));
  EXPECT_TRUE(scaler.Draw(frame.data(), colours, large.target, kBlack, kNone).empty());
  EXPECT_EQ(scaler.ScreenChanged(), Area{});
  scaler.Invalidate();
  EXPECT_EQ(scaler.Draw(scaler.Shown().data(), scaler.ShownColours(), large.target, kBlack, kNone),
            (std::vector<Area>{{0, 0, 1280, 960}}));
}

}  // namespace
}  // namespace frontend
