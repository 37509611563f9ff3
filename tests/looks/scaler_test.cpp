#include "frontends/looks/scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace frontend {
namespace {

// The rule of nearest pixels: target position t of N shows source floor((t + 1/2) * n / N).
int SourceOf(int target, int targetSize, int sourceSize) {
  return static_cast<int>((2LL * target + 1) * sourceSize / (2LL * targetSize));
}

struct Plane {
  Plane(int width, int height, int bytesPerPixel, int padding)
      : bytes(static_cast<std::size_t>((width * bytesPerPixel + padding) * height), 0xEE),
        view{bytes.data(), width, height, width * bytesPerPixel + padding} {}
  std::uint8_t* At(int x, int y, int bytesPerPixel) { return view.data + y * view.stride + x * bytesPerPixel; }
  std::vector<std::uint8_t> bytes;
  PlaneView view;
};

struct PlaneCase {
  Size source, target;
  int bytesPerPixel;
};

// Every target pixel is the source pixel the rule names, every byte of it, and the padding past
// each row's pixels stays as it was; sizes up, down, odd and of whole factors, pixels of 1 to 8 bytes.
TEST(Scaler, ScalesAPlaneWithNearestPixels) {
  const PlaneCase cases[] = {
      {{320, 200}, {1440, 1080}, 1}, {{320, 200}, {640, 400}, 3}, {{320, 200}, {960, 600}, 4},
      {{320, 200}, {333, 217}, 3},   {{320, 200}, {161, 101}, 1}, {{320, 200}, {320, 200}, 4},
      {{7, 5}, {23, 2}, 2},          {{7, 5}, {1, 1}, 6},         {{5, 3}, {17, 11}, 8},
  };
  for (const PlaneCase& c : cases) {
    const int bpp = c.bytesPerPixel;
    Plane from(c.source.width, c.source.height, bpp, 3);
    for (int y = 0; y < c.source.height; ++y) {
      for (int x = 0; x < c.source.width; ++x) {
        for (int b = 0; b < bpp; ++b) from.At(x, y, bpp)[b] = static_cast<std::uint8_t>(x * 7 + y * 13 + b * 101);
      }
    }
    Plane to(c.target.width, c.target.height, bpp, 5);
    Scaler(Look::kPixels, c.source, c.target).ScalePlane(from.view, to.view, bpp);
    int wrong = 0;
    for (int y = 0; y < c.target.height; ++y) {
      const int sy = SourceOf(y, c.target.height, c.source.height);
      for (int x = 0; x < c.target.width; ++x) {
        const int sx = SourceOf(x, c.target.width, c.source.width);
        for (int b = 0; b < bpp; ++b) wrong += to.At(x, y, bpp)[b] != from.At(sx, sy, bpp)[b];
      }
      for (int p = c.target.width * bpp; p < to.view.stride; ++p) wrong += to.view.data[y * to.view.stride + p] != 0xEE;
    }
    EXPECT_EQ(wrong, 0) << c.target.width << "x" << c.target.height << " at " << bpp << " bytes";
  }
}

// A source span's target span holds exactly the target positions that show it.
TEST(Scaler, NamesTheTargetSpanOfEverySourceSpan) {
  for (const Size target : {Size{960, 720}, Size{333, 217}, Size{100, 63}, Size{320, 200}}) {
    const Scaler scaler(Look::kPixels, {320, 200}, target);
    for (int x = 0; x < 320; ++x) {
      const Span columns = scaler.TargetColumns({x, x + 1});
      for (int t = 0; t < target.width; ++t) {
        const bool inside = t >= columns.first && t < columns.end;
        ASSERT_EQ(inside, SourceOf(t, target.width, 320) == x) << target.width << " column " << x << " at " << t;
      }
    }
    EXPECT_EQ(scaler.TargetRows({0, 200}).Length(), target.height);
  }
}

// Drawing part of a row touches only the target span it shows, in every target row it covers,
// each value through the colour function.
TEST(Scaler, DrawsPartOfARowThroughItsColours) {
  const Scaler scaler(Look::kPixels, {8, 4}, {20, 10});
  std::vector<std::uint32_t> target(20 * 10, 0);
  const std::uint8_t row[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  scaler.DrawRow<std::uint32_t>(row, 2, {3, 6}, reinterpret_cast<std::uint8_t*>(target.data()),
                                20 * sizeof(std::uint32_t), [](std::uint8_t i) { return 0x100u + i; });
  const Span columns = scaler.TargetColumns({3, 6});
  const Span rows = scaler.TargetRows({2, 3});
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool drawn = y >= rows.first && y < rows.end && x >= columns.first && x < columns.end;
      const std::uint32_t expected = drawn ? 0x100u + static_cast<std::uint32_t>(SourceOf(x, 20, 8)) : 0;
      EXPECT_EQ(target[static_cast<std::size_t>(y * 20 + x)], expected) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace frontend
