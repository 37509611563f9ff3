// The mixing looks on frames of the real show and on plain test frames, each checked against
// what its model promises (frontends/looks/look_sharp.h, look_vga.h), not against its own tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <tuple>
#include <memory>
#include <vector>

#include "program/show.h"
#include "frontends/looks/looks.h"
#include "frontends/looks/look_vga.h"
#include "frontends/shared/monitor_image.h"
#include "frontends/looks/scaler.h"
#include "pc/machine.h"
#include "support/picture_files.h"

namespace frontend {
namespace {

constexpr int kW = pc::kScreenWidth;
constexpr int kH = pc::kScreenHeight;

// RGB, three bytes a pixel, rows packed.
struct Picture {
  Size size;
  std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(static_cast<std::size_t>(size.width) * size.height * 3);
  std::uint8_t* At(int x, int y) { return rgb.data() + (static_cast<std::size_t>(y) * size.width + x) * 3; }
  const std::uint8_t* At(int x, int y) const { return rgb.data() + (static_cast<std::size_t>(y) * size.width + x) * 3; }
  PlaneView View() { return {rgb.data(), size.width, size.height, size.width * 3}; }
};

// The monitor images of a few waits of the show: the logo's wave, the fade through white, the loop.
class ShowFrames : public pc::MachineObserver {
 public:
  void RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) override {
    if (wait != 200 && wait != 320 && wait != 600) return;
    auto image = std::make_unique<MonitorImage>();
    image->Read(machine.vga(), machine.dac());
    Picture& picture = frames.emplace_back(Picture{{kW, kH}});
    for (int i = 0; i < kW * kH; ++i) {
      const Rgb c = image->palette[image->pixels[static_cast<std::size_t>(i)]];
      picture.rgb[static_cast<std::size_t>(i) * 3] = c.r;
      picture.rgb[static_cast<std::size_t>(i) * 3 + 1] = c.g;
      picture.rgb[static_cast<std::size_t>(i) * 3 + 2] = c.b;
    }
    if (wait == 600) machine.RequestStop("enough frames");
  }
  std::vector<Picture> frames;
};

const std::vector<Picture>& RealFrames() {
  static const std::vector<Picture> frames = [] {
    pc::Machine machine(testing_support::BuiltPictureFolder());
    ShowFrames observer;
    machine.SetObserver(&observer);
    intro::Show(machine).Run();
    return observer.frames;
  }();
  return frames;
}

Picture Scaled(Look look, Picture from, Size to) {
  Picture out{to};
  Scaler(look, from.size, to).ScalePlane(from.View(), out.View(), 3);
  return out;
}

// The source positions a target position covers: [t * n / N, (t + 1) * n / N).
Span Covered(int t, int n, int size) {
  const long long first = static_cast<long long>(t) * n / size;
  const long long end = (static_cast<long long>(t + 1) * n + size - 1) / size;
  return {static_cast<int>(first), static_cast<int>(std::min<long long>(end, n))};
}

const Size kSharpSizes[] = {{640, 480}, {960, 720}, {1024, 768}, {1440, 1080}, {1920, 1440}, {1001, 750}};

// The centre of every source pixel has its exact colour, and every target pixel lies, component
// by component, between the colours of the (at most two by two) source pixels it covers.
TEST(SharpLook, KeepsEveryPixelsCentreAndBlendsOnlyBetweenNeighbours) {
  ASSERT_EQ(RealFrames().size(), 3u) << "the show did not reach its loop";
  for (const Size size : kSharpSizes) {
    for (const Picture& frame : RealFrames()) {
      const Picture out = Scaled(Look::kSharp, frame, size);
      int wrongCentres = 0;
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          const int tx = static_cast<int>((x + 0.5) * size.width / kW);
          const int ty = static_cast<int>((y + 0.5) * size.height / kH);
          wrongCentres += !std::equal(frame.At(x, y), frame.At(x, y) + 3, out.At(tx, ty));
        }
      }
      EXPECT_EQ(wrongCentres, 0) << size.width << "x" << size.height;
      int outside = 0;
      for (int ty = 0; ty < size.height; ++ty) {
        const Span rows = Covered(ty, kH, size.height);
        for (int tx = 0; tx < size.width; ++tx) {
          const Span columns = Covered(tx, kW, size.width);
          ASSERT_LE(rows.Length() * columns.Length(), 4);
          for (int c = 0; c < 3; ++c) {
            int low = 255, high = 0;
            for (int y = rows.first; y < rows.end; ++y) {
              for (int x = columns.first; x < columns.end; ++x) {
                low = std::min<int>(low, frame.At(x, y)[c]);
                high = std::max<int>(high, frame.At(x, y)[c]);
              }
            }
            outside += out.At(tx, ty)[c] < low || out.At(tx, ty)[c] > high;
          }
        }
      }
      EXPECT_EQ(outside, 0) << size.width << "x" << size.height;
    }
  }
}

// Rows of one source row's colour and rows between two: every source row shows as the same
// number of solid rows give or take one, with at most one blended row between two neighbours, and
// covers N / n rows in all, the blended rows counted by their shares. The same for columns.
TEST(SharpLook, GivesEverySourceRowTheSameHeightAndEveryColumnTheSameWidth) {
  for (const Size size : kSharpSizes) {
    const Scaler scaler(Look::kSharp, {kW, kH}, size);
    for (const auto& [taps, n, targetSize] :
         {std::tuple{scaler.RowTaps(), kH, size.height}, std::tuple{scaler.ColumnTaps(), kW, size.width}}) {
      std::vector<int> solid(static_cast<std::size_t>(n));
      std::vector<double> cover(static_cast<std::size_t>(n));
      std::vector<int> blendsAfter(static_cast<std::size_t>(n));
      for (const AxisTap& tap : taps) {
        const auto s = static_cast<std::size_t>(tap.first);
        EXPECT_EQ(tap.weight + tap.next, kWholeWeight);
        if (tap.Solid()) ++solid[s];
        if (!tap.Solid()) ++blendsAfter[s];
        cover[s] += tap.weight / 256.0;
        if (s + 1 < cover.size()) cover[s + 1] += tap.next / 256.0;
      }
      const auto [fewest, most] = std::minmax_element(solid.begin(), solid.end());
      EXPECT_LE(*most - *fewest, 1) << size.width << "x" << size.height;
      EXPECT_LE(*std::max_element(blendsAfter.begin(), blendsAfter.end()), 1);
      for (const double c : cover) EXPECT_NEAR(c, static_cast<double>(targetSize) / n, 0.5 / 256 * 4);
    }
  }
}

// A picture of one colour, with (optionally) one white row or column on black.
Picture Flat(std::uint8_t level) {
  Picture p{{kW, kH}};
  std::fill(p.rgb.begin(), p.rgb.end(), level);
  return p;
}

// The mean level of target row y, or of target column x.
double RowLevel(const Picture& p, int y) {
  double sum = 0;
  for (int x = 0; x < p.size.width; ++x) sum += p.At(x, y)[1];
  return sum / p.size.width;
}

const Size kVgaSizes[] = {{960, 720}, {1440, 1080}, {1920, 1440}};

// A lit screen shows the scan lines: 400 of them (200 below 800 rows), each brightest in its
// middle and dimmer by kLineDepth where two meet, and on average 1 - kLineDepth / 2 of the colour;
// along a row nothing changes.
TEST(VgaLook, DrawsFaintScanLinesOfTheStatedDepth) {
  for (const Size size : kVgaSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const Picture out = Scaled(Look::kVga, Flat(200), size);
    std::vector<double> rows;
    for (int y = 0; y < size.height; ++y) {
      rows.push_back(RowLevel(out, y));
      EXPECT_EQ(rows.back(), out.At(0, y)[1]) << "row " << y << " is not even";
    }
    const double mean = std::accumulate(rows.begin(), rows.end(), 0.0) / size.height;
    EXPECT_NEAR(mean, 200 * (1 - VgaLook::kLineDepth / 2), 2);
    EXPECT_GE(*std::min_element(rows.begin(), rows.end()), 200 * (1 - VgaLook::kLineDepth) - 1);
    EXPECT_LE(*std::max_element(rows.begin(), rows.end()), 200);
    EXPECT_GE(*std::max_element(rows.begin(), rows.end()), 200 * (1 - VgaLook::kLineDepth / 4));
    int lines = 0;
    for (int y = 0; y < size.height; ++y) {
      const double above = y > 0 ? rows[static_cast<std::size_t>(y) - 1] : 0;
      const double below = y + 1 < size.height ? rows[static_cast<std::size_t>(y) + 1] : 0;
      lines += rows[static_cast<std::size_t>(y)] > above && rows[static_cast<std::size_t>(y)] >= below;
    }
    EXPECT_EQ(lines, kH * VgaLook::LinesPerRow(kH, size.height));
  }
}

// A white row or column on black glows into its neighbours: light halfway through the stated
// reach past its edges, and none beyond the reach (a target pixel counts as reached if any part
// of it is).
TEST(VgaLook, GlowsIntoNeighboursNoFurtherThanItsReach) {
  for (const Size size : kVgaSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Picture row = Flat(0);
    Picture column = Flat(0);
    for (int x = 0; x < kW; ++x) std::fill_n(row.At(x, 100), 3, 255);
    for (int y = 0; y < kH; ++y) std::fill_n(column.At(160, y), 3, 255);
    const Picture rowOut = Scaled(Look::kVga, row, size);
    const Picture columnOut = Scaled(Look::kVga, column, size);
    const double perRow = static_cast<double>(size.height) / kH;
    const double perColumn = static_cast<double>(size.width) / kW;
    const auto lit = [](const std::uint8_t* p) { return p[0] > 0; };
    int firstLit = size.height, lastLit = -1;
    for (int y = 0; y < size.height; ++y) {
      if (lit(rowOut.At(0, y))) firstLit = std::min(firstLit, y), lastLit = y;
    }
    EXPECT_GE(firstLit, std::floor((100 - VgaLook::kRowReach) * perRow));
    EXPECT_LE(lastLit, std::ceil((101 + VgaLook::kRowReach) * perRow));
    EXPECT_LE(firstLit, static_cast<int>((100 - VgaLook::kRowReach / 2) * perRow)) << "no glow above";
    EXPECT_GE(lastLit, static_cast<int>((101 + VgaLook::kRowReach / 2) * perRow)) << "no glow below";
    firstLit = size.width, lastLit = -1;
    for (int x = 0; x < size.width; ++x) {
      if (lit(columnOut.At(x, 50))) firstLit = std::min(firstLit, x), lastLit = x;
    }
    EXPECT_GE(firstLit, std::floor((160 - VgaLook::kColumnReach) * perColumn));
    EXPECT_LE(lastLit, std::ceil((161 + VgaLook::kColumnReach) * perColumn));
    EXPECT_LE(firstLit, static_cast<int>((160 - VgaLook::kColumnReach / 2) * perColumn)) << "no glow left";
    EXPECT_GE(lastLit, static_cast<int>((161 + VgaLook::kColumnReach / 2) * perColumn)) << "no glow right";
  }
}

// Columns stay crisp on the real show: at the centre column of every source pixel, a target
// pixel holds that pixel's column alone, as the same frame with every column that pixel's shows.
TEST(VgaLook, KeepsEveryColumnsCentreItsOwn) {
  const Picture& frame = RealFrames().back();
  for (const Size size : kVgaSizes) {
    const Picture out = Scaled(Look::kVga, frame, size);
    int wrong = 0;
    for (const int x : {0, 57, 100, 160, 203, 319}) {
      Picture stripes{{kW, kH}};
      for (int y = 0; y < kH; ++y) {
        for (int sx = 0; sx < kW; ++sx) std::copy_n(frame.At(x, y), 3, stripes.At(sx, y));
      }
      const Picture alone = Scaled(Look::kVga, stripes, size);
      const int tx = static_cast<int>((x + 0.5) * size.width / kW);
      for (int ty = 0; ty < size.height; ++ty)
        wrong += !std::equal(out.At(tx, ty), out.At(tx, ty) + 3, alone.At(tx, ty));
    }
    EXPECT_EQ(wrong, 0) << size.width << "x" << size.height;
  }
}

// The names of the settings file, the variable and --record-look, in the order of the look key.
TEST(Looks, HaveNamesTheWindowStepsThrough) {
  EXPECT_EQ(LookNamed("sharp"), Look::kSharp);
  EXPECT_EQ(LookNamed("vga"), Look::kVga);
  EXPECT_EQ(LookNamed("pixels"), Look::kPixels);
  EXPECT_EQ(LookNamed("crt"), std::nullopt);
  Look look = kDefaultLook;
  for (const Look expected : {Look::kVga, Look::kPixels, Look::kSharp}) EXPECT_EQ(look = NextLook(look), expected);
}

}  // namespace
}  // namespace frontend
