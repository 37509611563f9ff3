/*
 * Checks the painted icon and its scaling through the RGBA bytes. Painting must give three
 * separate bands of ink inside a clear margin; scaling must average by coverage when shrinking and
 * repeat pixels when growing.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "art.h"
#include "icon.h"

namespace {

using picture::RgbaImage;

std::array<std::uint8_t, 4> Pixel(const RgbaImage& image, int x, int y) {
  // Rows follow one another without padding, four bytes a pixel: in a 2x2 image, x=0, y=1 starts
  // at byte 8.
  const auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.size + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(Icon, TheLogoLettersStandStackedOnATransparentSquare) {
  const RgbaImage icon = picture::PaintIcon(picture::LoadArt(PICTURE_ART_DIR));
  ASSERT_EQ(icon.size, picture::kIconArtSize);
  // Rows with any ink, as runs: one run per letter of the logo.
  std::vector<int> runs;
  bool previous = false;
  for (int y = 0; y < icon.size; ++y) {
    bool ink = false;
    for (int x = 0; x < icon.size; ++x) {
      const auto alpha = Pixel(icon, x, y)[3];
      EXPECT_TRUE(alpha == 0 || alpha == 255) << "painted pixels are opaque";
      ink = ink || alpha != 0;
    }
    // A run is counted at its first inked row, so letters that touched would merge and lower the
    // count.
    if (ink && !previous) runs.push_back(y);
    previous = ink;
    if (y == 0 || y == icon.size - 1) {
      EXPECT_FALSE(ink) << "a margin at the edge, row " << y;
    }
  }
  EXPECT_EQ(runs.size(), 3u) << "B, O and H one above the other";
}

TEST(Icon, ScalingAveragesDownByCoverageAndRepeatsPixelsUp) {
  // A 2x2 icon: one opaque orange pixel, three transparent ones.
  const RgbaImage small{2, {200, 100, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  // Alpha averages to 255 / 4 = 63.75, rounded to 64. Colour is weighted by alpha, so red stays
  // 200 and does not fall to 50.
  const RgbaImage down = picture::ScaleIcon(small, 1);
  EXPECT_EQ(Pixel(down, 0, 0), (std::array<std::uint8_t, 4>{200, 100, 0, 64}))
      << "a quarter covered, in its own colour: the transparent ground does not darken it";

  const RgbaImage up = picture::ScaleIcon(small, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(up, x, y), Pixel(small, x / 2, y / 2)) << x << "," << y;
  }

  // Three into two does not divide evenly: each new pixel spans one and a half old ones, and the
  // partial weights must still add up to full opacity.
  const RgbaImage third = picture::ScaleIcon(RgbaImage{3, std::vector<std::uint8_t>(36, 255)}, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Pixel(third, i % 2, i / 2)[3], 255) << "an opaque area stays opaque";
}

}  // namespace
