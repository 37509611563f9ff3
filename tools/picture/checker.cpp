/*
 * Tests a picture file from the outside in: length, header fields, decoded pixels, then the
 * palette at the end. Findings gather in one Problems list, so a single run reports faults of
 * several kinds instead of stopping at the first. The pixel tests depend on CheckHeader's result,
 * because they need rows that decode to 320x200, while the palette tests depend only on the file's
 * length. An empty result is what callers take as a pass.
 */
#include "checker.h"

#include <cstdio>

#include "layout.h"
#include "pcx.h"

namespace picture {

namespace {

// The mask keeps the value to two digits, so the text is four characters and its terminator and
// fits the buffer: 10 gives 0x0A.
std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value & 0xFFu);
  return text;
}

// Reads a 16-bit value, low byte first: bytes 0x3F 0x01 give 63 + 256 = 319. There is no bounds
// check, so the caller must know that at + 1 lies inside the file.
unsigned Word(std::span<const std::uint8_t> file, std::size_t at) {
  return static_cast<unsigned>(file[at] | (file[at + 1] << 8));
}

std::string Where(int x, int y) { return "x=" + std::to_string(x) + ", y=" + std::to_string(y); }

// Collects the lines in the order the checks run. Take moves the list out, so it is called once,
// as the last step on each return path.
class Problems {
 public:
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

// Returns whether the pixel rows can be decoded at all (320x200, one 8-bit plane).
bool CheckHeader(std::span<const std::uint8_t> file, Problems& problems) {
  // Indexing here relies on CheckPicture having turned away files shorter than a header. A wrong
  // manufacturer or encoding byte is reported but does not stop the decoding.
  if (file[0] != 0x0A) problems.Add("header: manufacturer byte is " + Hex(file[0]) + ", not 0x0A");
  if (file[2] != 1) problems.Add("header: encoding is " + std::to_string(file[2]) + ", not 1 (run-length)");
  bool decodable = true;
  if (file[3] != 8) {
    problems.Add("header: " + std::to_string(file[3]) + " bits per pixel, not 8");
    decodable = false;
  }
  if (file[65] != 1) {
    problems.Add("header: " + std::to_string(file[65]) + " planes, not 1");
    decodable = false;
  }
  // The window corners are inclusive, so a 320-pixel width is stored as 0 to 319 and a 200-row
  // height as 0 to 199.
  const unsigned x0 = Word(file, 4), y0 = Word(file, 6), x1 = Word(file, 8), y1 = Word(file, 10);
  if (x0 != 0 || y0 != 0 || x1 != pc::kScreenWidth - 1 || y1 != pc::kScreenHeight - 1) {
    problems.Add("header: window is " + std::to_string(x0) + "," + std::to_string(y0) + "-" + std::to_string(x1) + "," +
                 std::to_string(y1) + ", not 0,0-319,199 (the picture must be 320x200)");
    decodable = false;
  }
  // Reported without clearing decodable, so the pixel checks still run and can add their own
  // findings.
  if (Word(file, 66) != pc::kScreenWidth) {
    problems.Add("header: " + std::to_string(Word(file, 66)) + " bytes per line, not 320");
  }
  return decodable;
}

// dataEnd is one past the last byte the decoder used. The tests form a chain, so at most one line
// is added, and running off the end of the file takes precedence.
void CheckDataEnd(std::size_t dataEnd, std::size_t fileSize, Problems& problems) {
  const std::string end = "pixel data ends at byte " + std::to_string(dataEnd);
  if (dataEnd > fileSize) {
    problems.Add("pixel data runs past the end of the file (" + std::to_string(fileSize) + " bytes)");
  } else if (dataEnd > intro::kPcxReadLimit) {
    problems.Add(end + ", past the first " + std::to_string(intro::kPcxReadLimit) + " bytes the show reads");
  } else if (fileSize >= pc::kDacBytes + 1 && dataEnd > fileSize - pc::kDacBytes - 1) {
    problems.Add(end + ", inside the palette marker and palette that start at byte " +
                 std::to_string(fileSize - pc::kDacBytes - 1));
  }
}

// One line per row that must be black but is not.
void CheckBlackRow(const Image& image, int y, const std::string& why, Problems& problems) {
  // first stays -1 until a coloured pixel turns up, so x=0 can be told apart from nothing found.
  int count = 0, first = -1;
  for (int x = 0; x < pc::kScreenWidth; ++x) {
    if (image.at(x, y) != 0) {
      ++count;
      if (first < 0) first = x;
    }
  }
  if (count > 0) {
    problems.Add("row " + std::to_string(y) + " must be colour 0 (" + why + "): " + std::to_string(count) +
                 " pixels are not, first at x=" + std::to_string(first));
  }
}

// One pass answers two questions: whether the band holds any ink, and how many inked pixels lie in
// the outer ten columns. Ink in the margin counts for both.
void CheckLogo(const Image& image, Problems& problems) {
  bool any = false;
  int strays = 0, firstX = 0, firstY = 0;
  for (int y = kLogoFirstRow; y <= kLogoLastRow; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) {
      if (image.at(x, y) == 0) continue;
      any = true;
      if (x < kLogoMargin || x >= pc::kScreenWidth - kLogoMargin) {
        // The count is tested before it goes up, so the position is kept for the first stray in
        // row order and not overwritten by later ones.
        if (strays++ == 0) firstX = x, firstY = y;
      }
    }
  }
  if (!any) problems.Add("logo rows 0-30 are empty (all colour 0)");
  if (strays > 0) {
    problems.Add("logo margin: " + std::to_string(strays) +
                 " pixels in columns 0-9 or 310-319 of rows 0-30 are not colour 0, first at " + Where(firstX, firstY));
  }
}

// Messages number glyphs from 1 while g counts from 0. For g = 2 the gap column is x=12 and the
// ink may lie in x=13-17, and the message says glyph 3.
void CheckFontStrip(const Image& image, Problems& problems) {
  for (int g = 0; g < intro::kGlyphCount; ++g) {
    const int gap = g * intro::kGlyphCellWidth;
    const std::string cell =
        "glyph " + std::to_string(g + 1) + " '" + std::string(1, kCharset[static_cast<std::size_t>(g)]) + "'";
    bool ink = false, gapClear = true;
    for (int row = 0; row < intro::kGlyphRows; ++row) {
      const int y = intro::kFontStripFirstRow + row;
      if (image.at(gap, y) != 0) gapClear = false;
      for (int col = 1; col <= intro::kGlyphColumns; ++col) ink = ink || image.at(gap + col, y) != 0;
    }
    if (!ink)
      problems.Add(cell + " is blank (x=" + std::to_string(gap + 1) + "-" + std::to_string(gap + intro::kGlyphColumns) +
                   ", rows 128-134)");
    if (!gapClear) problems.Add(cell + ": gap column x=" + std::to_string(gap) + " is not colour 0");
  }
  // Covers what is left of the strip to the right of the last cell, up to the screen edge.
  for (int x = intro::kGlyphCount * intro::kGlyphCellWidth; x < pc::kScreenWidth; ++x) {
    for (int row = 0; row < intro::kGlyphRows; ++row) {
      if (image.at(x, intro::kFontStripFirstRow + row) != 0) {
        problems.Add("font strip: column x=" + std::to_string(x) + " after the last glyph is not colour 0");
        // One coloured pixel condemns the column, so each column gives at most one line.
        break;
      }
    }
  }
}

void CheckColours(const Image& image, Problems& problems) {
  std::array<int, 256> count{};
  std::array<int, 256> firstAt{};
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    // firstAt means something only where count is above zero; an unused colour also has 0 there.
    if (count[image.pixels[i]]++ == 0) firstAt[image.pixels[i]] = static_cast<int>(i);
  }
  for (int c = intro::kDotColour; c <= intro::kFastStarColour; ++c) {
    const auto n = count[static_cast<std::size_t>(c)];
    if (n == 0) continue;
    // The pixels are stored row by row, so a flat index splits by the width: 645 is x=5, y=2.
    const int at = firstAt[static_cast<std::size_t>(c)];
    problems.Add("colour " + std::to_string(c) + " is used by " + std::to_string(n) + " pixels, first at " +
                 Where(at % pc::kScreenWidth, at / pc::kScreenWidth) +
                 "; colours 251-254 belong to the show's dot logo and stars");
  }
  for (const int first : kBandFirst) {
    int used = 0;
    // A single pixel in any of the band's eight colours is enough to pass.
    for (int c = first; c < first + intro::kBandLength; ++c) used += count[static_cast<std::size_t>(c)];
    if (used == 0) {
      problems.Add("green band " + std::to_string(first) + "-" + std::to_string(first + intro::kBandLength - 1) +
                   " is used by no pixel, so the colour cycling shows nothing");
    }
  }
}

void CheckPalette(const Palette& palette, Problems& problems) {
  const DacLevels black = palette[0];
  if (black != DacLevels{}) {
    problems.Add("palette entry 0 is (" + std::to_string(black.r) + "," + std::to_string(black.g) + "," +
                 std::to_string(black.b) + "), not black");
  }
  // Only green is compared, since that is the level the show rotates. Rotating eight equal values
  // changes nothing on screen, and one differing entry is enough to clear flat.
  for (const int first : kBandFirst) {
    bool flat = true;
    for (int c = first + 1; c < first + intro::kBandLength; ++c) {
      flat = flat && palette[static_cast<std::size_t>(c)].g == palette[static_cast<std::size_t>(first)].g;
    }
    if (flat) {
      problems.Add("green band " + std::to_string(first) + "-" + std::to_string(first + intro::kBandLength - 1) +
                   ": all eight green levels are " + std::to_string(palette[static_cast<std::size_t>(first)].g) +
                   ", so the colour cycling shows no motion");
    }
  }
}

}  // namespace

// A short file is reported but still examined as far as its length allows, so the size line may be
// followed by header and pixel findings.
std::vector<std::string> CheckPicture(std::span<const std::uint8_t> file) {
  Problems problems;
  if (file.empty()) {
    problems.Add("file is empty");
    return problems.Take();
  }
  if (file.size() < kMinFileSize) {
    problems.Add("file is " + std::to_string(file.size()) + " bytes, shorter than the " + std::to_string(kMinFileSize) +
                 " of header and palette");
  }
  // CheckHeader reads fixed offsets up to byte 67, so a file without a whole header must stop
  // here.
  if (file.size() < intro::kPcxHeaderSize) return problems.Take();

  const bool decodable = CheckHeader(file, problems);
  if (decodable) {
    const DecodedRows rows = DecodeRows(file);
    CheckDataEnd(rows.dataEnd, file.size(), problems);
    const Image& image = rows.image;
    CheckLogo(image, problems);
    for (int y = kClearFirstRow; y <= kClearLastRow; ++y) {
      CheckBlackRow(image, y,
                    y == kClearFirstRow ? "it replaces the logo and the stars erase to 0" : "the stars erase to 0",
                    problems);
    }
    // Only the five rows the dots travel along are tested; the rows between them may hold colour
    // as far as this check goes.
    for (const int y : kDotRows) CheckBlackRow(image, y, "the dot logo erases to 0", problems);
    CheckFontStrip(image, problems);
    CheckColours(image, problems);
  }
  // The size test keeps the subtraction from wrapping. It stands outside the decodable branch, so
  // a bad header does not hide palette faults.
  if (file.size() >= kMinFileSize) {
    const std::size_t marker = file.size() - pc::kDacBytes - 1;
    if (file[marker] != kPaletteMarker) {
      problems.Add("byte " + std::to_string(marker) + " before the palette is " + Hex(file[marker]) +
                   ", not the marker 0x0C");
    }
    CheckPalette(ReadPalette(file), problems);
  }
  return problems.Take();
}

}  // namespace picture
