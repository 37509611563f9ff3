#include "painter.h"

#include <algorithm>
#include <cmath>

namespace picture {

namespace {

// Palette plan; the levels themselves are in art/palette.txt.
constexpr std::uint8_t kShadow = 1;
constexpr std::uint8_t kLowerRim = 2;
constexpr std::uint8_t kSkyChromeFirst = 3, kSkyChromeLast = 8;
constexpr std::uint8_t kUpperRim = 9;
constexpr std::uint8_t kHorizonFirst = 10, kHorizonLast = 11;
constexpr std::uint8_t kGroundChromeFirst = 12, kGroundChromeLast = 15;
constexpr std::uint8_t kFontFirst = 32;
constexpr std::uint8_t kSkyFirst = 48, kSkyLast = 79;
constexpr std::uint8_t kSunFirst = 80, kSunLast = 95;
constexpr std::uint8_t kFarHillsFirst = 96, kFarHillsLast = 111;
constexpr std::uint8_t kNearHillsFirst = 112, kNearHillsLast = 127;
constexpr std::uint8_t kSteelFirst = 128;
constexpr std::uint8_t kStarFirst = 160;
constexpr int kStarShades = 4;

// Upper panel: a steel bar, the evening sky over two mountain ranges, another bar.
constexpr int kPanelTop = 35;
constexpr int kPanelBottom = 105;
constexpr int kPanelBarRows = 3;
constexpr int kSkyHorizon = 98;  // the sky ramp reaches its last colour here
constexpr int kSunX = 160, kSunY = 86, kSunRadius = 32;

// Between the font strip and the dot lane: one more bar; below the strip: the floor.
constexpr int kMiddleBarTop = 123;
constexpr int kFloorTop = 136;
constexpr int kFloorVanishingRow = 108;  // where the floor would meet the sky, behind the strip

// Fixed-seed generator: the picture must come out the same on every build.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}
  int Next(int range) {  // 0 .. range-1
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(range));
  }

 private:
  std::uint32_t state_;
};

int Lerp(int from, int to, int step, int steps) {
  return steps <= 0 ? from : from + ((to - from) * step * 2 + steps) / (2 * steps);
}

void FillRow(Image& image, int y, std::uint8_t colour) {
  for (int x = 0; x < pc::kScreenWidth; ++x) image.at(x, y) = colour;
}

// A bar lit from above: the rows sample the steel ramp so the highlight sits near the top.
void PaintBar(Image& image, int top, int rows) {
  static constexpr std::array<int, 5> kFive = {1, 2, 3, 5, 6};
  static constexpr std::array<int, 3> kThree = {2, 3, 5};
  for (int r = 0; r < rows; ++r) {
    const int shade = rows == 3 ? kThree[static_cast<std::size_t>(r)] : kFive[static_cast<std::size_t>(std::min(r, 4))];
    FillRow(image, top + r, static_cast<std::uint8_t>(kSteelFirst + shade));
  }
}

// A mountain ridge: straight slopes between alternating peaks and saddles at random spacing.
std::vector<int> Ridge(std::uint32_t seed, int base, int peakRise, int minWidth, int maxWidth) {
  Lcg random(seed);
  std::vector<int> ridge(pc::kScreenWidth);
  int x0 = -random.Next(maxWidth);
  int y0 = base - random.Next(peakRise / 3 + 1);
  bool rising = true;
  while (x0 < pc::kScreenWidth) {
    const int x1 = x0 + minWidth / 2 + random.Next((maxWidth - minWidth) / 2 + 1);
    const int y1 =
        rising ? base - peakRise / 3 - random.Next(peakRise * 2 / 3 + 1) : base - random.Next(peakRise / 3 + 1);
    for (int x = std::max(x0, 0); x < std::min(x1, pc::kScreenWidth); ++x) {
      ridge[static_cast<std::size_t>(x)] = Lerp(y0, y1, x - x0, x1 - x0);
    }
    x0 = x1;
    y0 = y1;
    rising = !rising;
  }
  return ridge;
}

void PaintLogo(Image& image, const LogoMask& logo) {
  int top = logo.height, bottom = -1;
  for (int y = 0; y < logo.height; ++y) {
    for (int x = 0; x < logo.width; ++x) {
      if (logo.at(x, y)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  if (bottom < 0) return;
  const int rightLimit = pc::kScreenWidth - kLogoMargin - 1;
  auto put = [&](int mx, int my, std::uint8_t colour) {
    const int x = kLogoMargin + mx;
    const int y = kLogoFirstRow + my;
    if (x <= rightLimit && y <= kLogoLastRow) image.at(x, y) = colour;
  };
  // The shadow falls down and to the right, under the face.
  for (int y = 0; y < logo.height + 2; ++y) {
    for (int x = 0; x < logo.width + 2; ++x) {
      if (logo.at(x - 2, y - 2) && !logo.at(x, y)) put(x, y, kShadow);
    }
  }
  // Chrome: the upper half mirrors a sky that brightens towards the horizon, then a dark
  // horizon line, then ground that brightens towards the viewer.
  const int horizon = top + (bottom - top) * 11 / 20;
  constexpr int kHorizonRows = kHorizonLast - kHorizonFirst + 1;  // one colour a row
  for (int y = top; y <= bottom; ++y) {
    std::uint8_t face;
    if (y < horizon) {
      face = static_cast<std::uint8_t>(Lerp(kSkyChromeFirst, kSkyChromeLast, y - top, horizon - 1 - top));
    } else if (y < horizon + kHorizonRows) {
      face = static_cast<std::uint8_t>(kHorizonFirst + (y - horizon));
    } else {
      face = static_cast<std::uint8_t>(
          Lerp(kGroundChromeFirst, kGroundChromeLast, y - horizon - kHorizonRows, bottom - horizon - kHorizonRows));
    }
    for (int x = 0; x < logo.width; ++x) {
      if (!logo.at(x, y)) continue;
      std::uint8_t colour = face;
      if (!logo.at(x, y - 1))
        colour = kUpperRim;
      else if (!logo.at(x, y + 1))
        colour = kLowerRim;
      else if (!logo.at(x - 1, y) && y < horizon)
        colour = std::min<std::uint8_t>(kSkyChromeLast, face + 2);
      put(x, y, colour);
    }
  }
}

void PaintSunsetPanel(Image& image) {
  PaintBar(image, kPanelTop, kPanelBarRows);
  const int skyTop = kPanelTop + kPanelBarRows;
  const int skyBottom = kPanelBottom - kPanelBarRows;  // last row of the scene
  for (int y = skyTop; y <= skyBottom; ++y) {
    const int step = std::min(y, kSkyHorizon) - skyTop;
    FillRow(image, y, static_cast<std::uint8_t>(Lerp(kSkyFirst, kSkyLast, step, kSkyHorizon - skyTop)));
  }
  // Faint stars high in the sky, clear of the sun's glow.
  Lcg random(0x5EED);
  for (int n = 0; n < 70; ++n) {
    const int x = random.Next(pc::kScreenWidth);
    const int y = skyTop + 1 + random.Next(30);
    const int shade = random.Next(kStarShades * kStarShades);
    const int dx = x - kSunX, dy = y - kSunY;
    if (dx * dx + dy * dy < (kSunRadius + 8) * (kSunRadius + 8)) continue;
    image.at(x, y) = static_cast<std::uint8_t>(kStarFirst + static_cast<int>(std::sqrt(shade)));
  }
  // The sun, cut by horizontal slits that widen towards the horizon.
  for (int y = kSunY - kSunRadius; y <= std::min(kSunY + kSunRadius, skyBottom); ++y) {
    const int below = y - (kSunY - kSunRadius * 2 / 3);
    if (below > 0 && below % 7 >= 7 - (1 + below / 9)) continue;
    const int colour = Lerp(kSunFirst, kSunLast, y - (kSunY - kSunRadius), 2 * kSunRadius - 8);
    for (int x = kSunX - kSunRadius; x <= kSunX + kSunRadius; ++x) {
      const int dx = x - kSunX, dy = y - kSunY;
      if (dx * dx + dy * dy <= kSunRadius * kSunRadius + kSunRadius) {
        image.at(x, y) = static_cast<std::uint8_t>(std::min<int>(colour, kSunLast));
      }
    }
  }
  // Far range: a lit rim fading into haze; near range: a dark valley that frames the sun.
  const auto far = Ridge(0xB0B, 90, 24, 30, 70);
  const auto nearRidge = Ridge(0xC0FFEE, 100, 12, 24, 48);
  for (int x = 0; x < pc::kScreenWidth; ++x) {
    const int crest = far[static_cast<std::size_t>(x)];
    for (int y = std::max(crest, skyTop); y <= skyBottom; ++y) {
      image.at(x, y) = static_cast<std::uint8_t>(std::min<int>(kFarHillsFirst + (y - crest), kFarHillsLast));
    }
    const int fromCentre = std::abs(x - kSunX);
    const int valley = fromCentre < 70 ? (70 - fromCentre) * (70 - fromCentre) / 600 : 0;
    const int nearCrest = nearRidge[static_cast<std::size_t>(x)] + valley;
    for (int y = std::max(nearCrest, skyTop); y <= skyBottom; ++y) {
      image.at(x, y) = static_cast<std::uint8_t>(std::min<int>(kNearHillsFirst + (y - nearCrest) * 2, kNearHillsLast));
    }
  }
  PaintBar(image, kPanelBottom - kPanelBarRows + 1, kPanelBarRows);
}

void PaintFontStrip(Image& image, const std::vector<Glyph>& font) {
  for (std::size_t g = 0; g < font.size() && g < static_cast<std::size_t>(intro::kGlyphCount); ++g) {
    const int left = static_cast<int>(g) * intro::kGlyphCellWidth + 1;  // the cell's first column is the gap
    for (int row = 0; row < intro::kGlyphRows; ++row) {
      for (int col = 0; col < intro::kGlyphColumns; ++col) {
        if (font[g].ink[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]) {
          image.at(left + col, intro::kFontStripFirstRow + row) = static_cast<std::uint8_t>(kFontFirst + row);
        }
      }
    }
  }
}

// A chequered floor running to the horizon. Depth is cut into steps of the green bands, so
// when the show rotates the band greens the bright crest runs towards the viewer; light
// squares use one band, dark squares the other.
void PaintFloor(Image& image) {
  constexpr double kEyeHeight = 1300.0;  // depth = kEyeHeight / rows below the vanishing row
  constexpr double kFocal = 40.0;        // screen pixels per world unit at depth 1
  constexpr double kSquare = 16.0;       // world units per square, and per band cycle in depth
  for (int y = kFloorTop; y < pc::kScreenHeight; ++y) {
    const double depth = kEyeHeight / (y - kFloorVanishingRow);
    const double along = depth / kSquare;
    const int squareRow = static_cast<int>(std::floor(along));
    const int step = static_cast<int>(std::floor((along - squareRow) * intro::kBandLength));
    for (int x = 0; x < pc::kScreenWidth; ++x) {
      const double across = (x - pc::kScreenWidth / 2 + 0.5) * depth / kFocal / kSquare;
      const int squareColumn = static_cast<int>(std::floor(across));
      const bool light = ((squareColumn + squareRow) & 1) == 0;
      image.at(x, y) = static_cast<std::uint8_t>(kBandFirst[light ? 0 : 1] + step);
    }
  }
}

}  // namespace

Image PaintPicture(const Art& art) {
  Image image;
  PaintLogo(image, art.logo);
  PaintSunsetPanel(image);
  PaintBar(image, kMiddleBarTop, intro::kFontStripFirstRow - kMiddleBarTop);
  PaintFontStrip(image, art.font);
  PaintFloor(image);
  return image;
}

std::vector<std::uint8_t> BuildPicture(const Art& art) { return EncodePcx(PaintPicture(art), art.palette); }

}  // namespace picture
