#include "frontends/window/frame_scaler.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace window {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kUntouched = 0x12345678;
constexpr int kPadding = 5;  // a surface's rows may be longer than its width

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
    FrameScaler scaler;
    const auto& changed = scaler.Draw(frame.data(), colours, surface.target, kBlack);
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

struct ChangeCase {
  const char* what;
  std::function<void(IndexedFrame&, ColourTable&)> change;
  std::vector<Area> changed;
};

// After a first full draw, only what differs from it is drawn again and reported: per source row
// the span from its first to its last changed pixel, neighbouring rows with the same span as one.
TEST(FrameScaler, RedrawsOnlyRowsWhoseIndicesOrColoursChanged) {
  const IndexedFrame base = Pattern();
  const ColourTable baseColours = Colours();
  const auto paint = [](int y, int x0, int x1, std::uint8_t c) {
    return [=](IndexedFrame& f, ColourTable&) {
      for (int x = x0; x < x1; ++x) f[y * pc::kScreenWidth + x] = c;
    };
  };
  const ChangeCase cases[] = {
      {"nothing", [](IndexedFrame&, ColourTable&) {}, {}},
      {"one pixel of row 50", paint(50, 10, 11, 0), {Shows(50, 50, 10, 11)}},
      {"the last pixel of the last row", paint(199, 319, 320, 0), {Shows(199, 199, 319, 320)}},
      {"two pixels far apart in one row",
       [&](IndexedFrame& f, ColourTable& c) {
         paint(7, 3, 4, 0)(f, c);
         paint(7, 200, 201, 0)(f, c);
       },
       {Shows(7, 7, 3, 201)}},
      {"rows 128-134 whole, as the scroller shifts them, and row 0",
       [&](IndexedFrame& f, ColourTable& c) {
         paint(0, 0, 1, 1)(f, c);
         for (int y = 128; y <= 134; ++y) paint(y, 0, 320, 0)(f, c);
       },
       {Shows(0, 0, 0, 1), Shows(128, 134)}},
      {"rows 40 and 41 in different columns",
       [&](IndexedFrame& f, ColourTable& c) {
         paint(40, 5, 9, 0)(f, c);
         paint(41, 300, 302, 0)(f, c);
       },
       {Shows(40, 40, 5, 9), Shows(41, 41, 300, 302)}},
      {"a colour only rows 20 and 21 hold",
       [&](IndexedFrame& f, ColourTable& c) {
         for (auto& i : f) i = 0;
         paint(20, 0, 3, 17)(f, c);
         paint(20, 250, 251, 17)(f, c);
         paint(21, 100, 101, 17)(f, c);
         c[17] = kBlack;
       },
       {Shows(20, 20, 0, 251), Shows(21, 21, 100, 101)}},
      {"a colour no row holds",
       [&](IndexedFrame& f, ColourTable& c) {
         for (auto& i : f) i = 0;
         c[200] = kBlack;
       },
       {}},
  };
  for (const ChangeCase& c : cases) {
    FakeSurface surface(960, 720);
    FrameScaler scaler;
    IndexedFrame frame = base;
    ColourTable colours = baseColours;
    // For colour changes the first frame is the changed one with the old colours.
    IndexedFrame changedFrame = frame;
    ColourTable changedColours = colours;
    c.change(changedFrame, changedColours);
    if (changedColours != colours) frame = changedFrame;
    scaler.Draw(frame.data(), colours, surface.target, kBlack);
    const std::vector<Area> changed = scaler.Draw(changedFrame.data(), changedColours, surface.target, kBlack);
    EXPECT_EQ(changed, c.changed) << c.what;
    FakeSurface fresh(960, 720);
    FrameScaler freshScaler;
    freshScaler.Draw(changedFrame.data(), changedColours, fresh.target, kBlack);
    EXPECT_EQ(surface.pixels, fresh.pixels) << c.what << ": the result is not the frame drawn whole";
  }
}

// With the machine's note of written pixels, only those are compared: a noted pixel that holds
// its old value costs nothing, and the rest of the frame is taken as drawn.
TEST(FrameScaler, ComparesOnlyWhatTheMachineNotedAsWritten) {
  const ColourTable colours = Colours();
  IndexedFrame frame = Pattern();
  FakeSurface surface(960, 720);
  FrameScaler scaler;
  scaler.Draw(frame.data(), colours, surface.target, kBlack);
  frame[50 * pc::kScreenWidth + 10] = 0;
  frame[60 * pc::kScreenWidth + 20] = 0;  // not noted: not looked at
  pc::RowSpans written{};
  written[50] = {0, 320};
  written[70] = {0, 320};  // noted, but the same as drawn
  EXPECT_EQ(scaler.Draw(frame.data(), colours, surface.target, kBlack, &written),
            (std::vector<Area>{Shows(50, 50, 10, 11)}));
  // A palette change still reaches every row that holds the colour, noted or not.
  ColourTable changed = colours;
  changed[frame[60 * pc::kScreenWidth + 21]] = kBlack;
  const pc::RowSpans none{};
  EXPECT_FALSE(scaler.Draw(frame.data(), changed, surface.target, kBlack, &none).empty());
}

// For an output that repeats rows down the window itself, each source row is drawn once, into
// target row y, with the same columns as the stretched drawing has in the row's first window row;
// changes are then reported in source rows.
TEST(FrameScaler, DrawsEachRowOnceForAnOutputThatRepeatsRows) {
  const ColourTable colours = Colours();
  for (auto [width, height] : {std::pair{960, 720}, {1000, 700}, {640, 480}}) {
    IndexedFrame frame = Pattern();
    FakeSurface window(width, height);
    FrameScaler stretched;
    stretched.Draw(frame.data(), colours, window.target, kBlack);
    FakeSurface rows(width, pc::kScreenHeight);
    FrameScaler once;
    once.DrawRowsOnce(height);
    once.Draw(frame.data(), colours, rows.target, kBlack);
    const Area p = PictureArea(width, height);
    EXPECT_TRUE(once.DrewWhole());
    EXPECT_EQ(once.Picture(), p);
    EXPECT_EQ(once.Changed(), (std::vector<Area>{{p.x, 0, p.width, pc::kScreenHeight}}));
    EXPECT_EQ(once.WindowRowStarts(), stretched.WindowRowStarts());
    int wrong = 0;
    for (int y = 0; y < pc::kScreenHeight; ++y) {
      for (int x = p.x; x < p.x + p.width; ++x) wrong += rows.At(x, y) != window.At(x, once.WindowRowStarts()[y]);
    }
    EXPECT_EQ(wrong, 0) << width << "x" << height;
    frame[50 * pc::kScreenWidth + 10] = 0;
    once.Draw(frame.data(), colours, rows.target, kBlack);
    EXPECT_FALSE(once.DrewWhole());
    const int left = TargetStart(10, p.width, pc::kScreenWidth) + p.x;
    const int right = TargetStart(11, p.width, pc::kScreenWidth) + p.x;
    EXPECT_EQ(once.Changed(), (std::vector<Area>{{left, 50, right - left, 1}})) << width << "x" << height;
  }
}

TEST(FrameScaler, DrawsEverythingAgainAfterANewSizeOrInvalidate) {
  const IndexedFrame frame = Pattern();
  const ColourTable colours = Colours();
  FrameScaler scaler;
  FakeSurface small(640, 480);
  FakeSurface large(1280, 960);
  scaler.Draw(frame.data(), colours, small.target, kBlack);
  EXPECT_EQ(scaler.Draw(frame.data(), colours, large.target, kBlack), (std::vector<Area>{{0, 0, 1280, 960}}));
  EXPECT_TRUE(scaler.Draw(frame.data(), colours, large.target, kBlack).empty());
  scaler.Invalidate();
  EXPECT_EQ(scaler.Draw(scaler.Shown().data(), scaler.ShownColours(), large.target, kBlack),
            (std::vector<Area>{{0, 0, 1280, 960}}));
}

}  // namespace
}  // namespace window
