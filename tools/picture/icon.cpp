/*
 * Builds the program's icon in two stages. PaintIcon paints the whole picture, splits the logo
 * rows into letters at their blank columns, and copies those letters one under another onto a
 * transparent square. ScaleIcon then resizes such a square, repeating pixels when the target is as
 * large or larger and averaging areas when it is smaller. No state is kept between calls, so one
 * painted icon can serve for several sizes.
 */
#include "icon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontends/shared/rgb.h"
#include "painter.h"

namespace picture {

namespace {

constexpr int kLetterGap = 5;  // rows between stacked letters

// A run of logo columns with ink, and the rows its ink spans.
struct Letter {
  int left = 0, right = 0, top = 0, bottom = 0;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// The logo band split at its blank columns: one entry per letter, shadow included.
std::vector<Letter> FindLetters(const Image& image) {
  std::vector<Letter> letters;
  bool inLetter = false;
  for (int x = 0; x < pc::kScreenWidth; ++x) {
    // Both start values lie outside the rows scanned, so a bottom still below 0 after the scan
    // marks a blank column.
    int top = kLogoLastRow + 1, bottom = -1;
    for (int y = kLogoFirstRow; y <= kLogoLastRow; ++y) {
      if (image.at(x, y) == 0) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    if (bottom < 0) {
      inLetter = false;
      continue;
    }
    // The new entry starts as this single column and the lines below widen it. Since inLetter
    // starts out false, the first inked column pushes an entry before back() is used.
    if (!inLetter) letters.push_back({x, x, top, bottom});
    Letter& letter = letters.back();
    letter.right = x;
    letter.top = std::min(letter.top, top);
    letter.bottom = std::max(letter.bottom, bottom);
    inLetter = true;
  }
  return letters;
}

// One axis of an area average: the source pixels a target pixel covers and by how much.
struct Share {
  int source = 0;
  double weight = 0;
};

std::vector<std::vector<Share>> AreaShares(int from, int to) {
  std::vector<std::vector<Share>> shares(static_cast<std::size_t>(to));
  const double scale = static_cast<double>(from) / to;
  for (int t = 0; t < to; ++t) {
    const double begin = t * scale, end = (t + 1) * scale;
    // The test against from keeps the index inside the source even if rounding pushes the last end
    // slightly past it.
    for (int s = static_cast<int>(begin); s < from && s < end; ++s) {
      const double weight = std::min<double>(end, s + 1) - std::max<double>(begin, s);
      if (weight > 0) shares[static_cast<std::size_t>(t)].push_back({s, weight});
    }
  }
  return shares;
}

const std::uint8_t* PixelAt(const RgbaImage& image, int x, int y) {
  return &image.rgba[(static_cast<std::size_t>(y) * image.size + x) * 4];
}

}  // namespace

RgbaImage PaintIcon(const Art& art) {
  const Image picture = PaintPicture(art);
  const std::vector<Letter> letters = FindLetters(picture);
  // Starting one gap below zero cancels the gap added after the last letter: two letters of 20
  // rows give -5 + 25 + 25 = 45.
  int width = 0, height = -kLetterGap;
  for (const Letter& letter : letters) {
    width = std::max(width, letter.width());
    height += letter.height() + kLetterGap;
  }
  // With no letters the height is -5 and would pass both size tests, so the empty case needs its
  // own. The size tests also keep the copy loops below inside the square.
  if (letters.empty() || width > kIconArtSize || height > kIconArtSize) {
    throw ArtError("the logo's letters do not fit a " + std::to_string(kIconArtSize) + "-pixel icon");
  }

  // The vector starts zeroed, so each pixel not written below stays fully transparent.
  RgbaImage icon{kIconArtSize, std::vector<std::uint8_t>(static_cast<std::size_t>(kIconArtSize) * kIconArtSize * 4)};
  int top = (kIconArtSize - height) / 2;
  for (const Letter& letter : letters) {
    const int left = (kIconArtSize - letter.width()) / 2;
    for (int y = 0; y < letter.height(); ++y) {
      for (int x = 0; x < letter.width(); ++x) {
        const std::uint8_t index = picture.at(letter.left + x, letter.top + y);
        if (index == 0) continue;  // the logo's black ground: transparent
        const DacLevels& levels = art.palette[index];
        const frontend::Rgb c = frontend::RgbOfLevels(levels.r, levels.g, levels.b);
        std::uint8_t* out = &icon.rgba[(static_cast<std::size_t>(top + y) * kIconArtSize + left + x) * 4];
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = 255;
      }
    }
    top += letter.height() + kLetterGap;
  }
  return icon;
}

RgbaImage ScaleIcon(const RgbaImage& icon, int size) {
  RgbaImage scaled{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  if (size >= icon.size) {
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // Integer division picks the source pixel: from 128 to 256, x = 0 and 1 both read column 0
        // and x = 255 reads column 127. At equal sizes this is a plain copy.
        const std::uint8_t* in = PixelAt(icon, x * icon.size / size, y * icon.size / size);
        std::copy(in, in + 4, &scaled.rgba[(static_cast<std::size_t>(y) * size + x) * 4]);
      }
    }
    return scaled;
  }
  // Colours are averaged by their coverage, so the transparent ground does not darken the rims.
  const auto shares = AreaShares(icon.size, size);
  // The total weight behind one target pixel, 4 when going from 128 to 64.
  const double area = std::pow(static_cast<double>(icon.size) / size, 2);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double alpha = 0, colour[3] = {0, 0, 0};
      for (const Share& sy : shares[static_cast<std::size_t>(y)]) {
        for (const Share& sx : shares[static_cast<std::size_t>(x)]) {
          const std::uint8_t* in = PixelAt(icon, sx.source, sy.source);
          // Going from 128 to 64, one opaque pixel with red 200 among three transparent ones gives
          // alpha 255 and a red sum of 200 * 255. Red comes out as 200 and the stored alpha as 255
          // / 4, rounded to 64.
          const double a = sx.weight * sy.weight * in[3];
          alpha += a;
          for (int c = 0; c < 3; ++c) colour[c] += a * in[c];
        }
      }
      std::uint8_t* out = &scaled.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      // A fully transparent area would divide 0 by 0; its colour bytes keep their initial 0
      // instead.
      if (alpha > 0) {
        for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(std::lround(colour[c] / alpha));
      }
      out[3] = static_cast<std::uint8_t>(std::lround(alpha / area));
    }
  }
  return scaled;
}

}  // namespace picture
