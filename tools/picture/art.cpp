/*
 * Reads the palette, the font and the logo from text files into the structures the picture tools
 * use. LoadArt reads each file whole and hands its text to the matching parser, which splits it
 * into numbered lines and checks them as it goes. The parsers never skip a bad line or guess: the
 * first one ends the load with an ArtError naming file and line. They take text rather than paths,
 * and use the file name for messages only.
 */
#include "art.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace picture {

namespace {

struct Line {
  int number;
  std::string text;
};

// Numbers count from 1 and include empty lines, so they match what an editor shows. A newline at
// the very end starts no further line: "a\n\nb\n" gives three lines, and empty text gives none.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    // Files are read in binary, so a CR LF ending leaves its CR here; kept, it would make every
    // glyph and logo row one character too long.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back({++number, line});
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A row of ink may start with '#' too, so this must not be asked about glyph or logo rows.
bool IsBlankOrComment(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  return first == std::string::npos || text[first] == '#';
}

[[noreturn]] void Fail(const std::string& fileName, int line, const std::string& what) {
  throw ArtError(fileName + ":" + std::to_string(line) + ": " + what);
}

// The whole word has to be the number: "12x", "+5" and a value too large for an int all fail, as
// does one outside low..high, both of which are allowed.
int Number(const std::string& word, int low, int high, const std::string& fileName, int line) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size() || value < low || value > high) {
    Fail(fileName, line, "'" + word + "' is not a number from " + std::to_string(low) + " to " + std::to_string(high));
  }
  return value;
}

// Takes three words from `at` on; the caller has already checked that they are there.
DacLevels Colour(const std::vector<std::string>& words, std::size_t at, const std::string& fileName, int line) {
  return {static_cast<std::uint8_t>(Number(words[at], 0, 63, fileName, line)),
          static_cast<std::uint8_t>(Number(words[at + 1], 0, 63, fileName, line)),
          static_cast<std::uint8_t>(Number(words[at + 2], 0, 63, fileName, line))};
}

// Needs steps above 0. From 0 to 63 at step 1 of 2, value is 63 and the result (126 + 2) / 4 = 32,
// so halves round up. Step 0 gives `from` exactly and the last step `to`.
std::uint8_t Blend(std::uint8_t from, std::uint8_t to, int step, int steps) {
  // Rounded to nearest with integers only, so the result never depends on floating point.
  const int value = from * (steps - step) + to * step;
  return static_cast<std::uint8_t>((2 * value + steps) / (2 * steps));
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ArtError(path.string() + ": cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Entries no line names stay black, and where lines overlap the later one wins.
Palette ParsePalette(std::string_view text, const std::string& fileName) {
  Palette palette{};
  for (const Line& line : SplitLines(text)) {
    // A comment may follow the values on the same line; without a '#', find gives npos and the
    // whole line is kept.
    std::string content = line.text.substr(0, line.text.find('#'));
    const auto words = Words(content);
    if (words.empty()) continue;
    if (words[0] == "set" && words.size() == 5) {
      const int index = Number(words[1], 0, 255, fileName, line.number);
      palette[static_cast<std::size_t>(index)] = Colour(words, 2, fileName, line.number);
    } else if (words[0] == "ramp" && words.size() == 9) {
      const int first = Number(words[1], 0, 255, fileName, line.number);
      const int last = Number(words[2], 0, 255, fileName, line.number);
      // This also keeps steps at 1 or more, which Blend divides by.
      if (last <= first) Fail(fileName, line.number, "a ramp must end above its first entry");
      const DacLevels from = Colour(words, 3, fileName, line.number);
      const DacLevels to = Colour(words, 6, fileName, line.number);
      const int steps = last - first;
      // Both ends are written: a ramp from 16 to 31 has 15 steps and fills 16 entries.
      for (int step = 0; step <= steps; ++step) {
        palette[static_cast<std::size_t>(first + step)] = {
            Blend(from.r, to.r, step, steps), Blend(from.g, to.g, step, steps), Blend(from.b, to.b, step, steps)};
      }
    } else {
      Fail(fileName, line.number, "expected 'set INDEX R G B' or 'ramp FIRST LAST R G B R G B'");
    }
  }
  return palette;
}

std::vector<Glyph> ParseFont(std::string_view text, const std::string& fileName) {
  const auto lines = SplitLines(text);
  std::vector<Glyph> font;
  std::size_t i = 0;
  while (i < lines.size()) {
    const Line& head = lines[i++];
    if (IsBlankOrComment(head.text)) continue;  // only between glyphs: ink rows start with '#'
    const auto words = Words(head.text);
    if (words.size() < 3 || words[0] != "glyph") {
      Fail(fileName, head.number, "expected 'glyph NUMBER CHARACTER [name]'");
    }
    const int number = Number(words[1], 1, intro::kGlyphCount, fileName, head.number);
    // Glyphs must come in order without gaps or repeats. With the range check above, this also
    // keeps the kCharset index below in bounds: one glyph too many is refused as a number out of
    // range.
    if (number != static_cast<int>(font.size()) + 1) {
      Fail(fileName, head.number, "glyph " + std::to_string(font.size() + 1) + " expected next");
    }
    const char expected = kCharset[font.size()];
    if (words[2].size() != 1 || words[2][0] != expected) {
      Fail(fileName, head.number, "glyph " + words[1] + " is the character '" + std::string(1, expected) + "'");
    }
    Glyph glyph;
    glyph.character = expected;
    for (std::size_t w = 3; w < words.size(); ++w) glyph.name += (w > 3 ? " " : "") + words[w];
    // i moves on with row, so it ends at the line after the glyph. Blank lines and comments inside
    // a glyph are not skipped; they fail as bad rows.
    for (int row = 0; row < intro::kGlyphRows; ++row, ++i) {
      if (i >= lines.size()) Fail(fileName, head.number, "glyph has fewer than 7 rows");
      const Line& pixels = lines[i];
      if (pixels.text.size() != intro::kGlyphColumns) {
        Fail(fileName, pixels.number, "a glyph row is 5 characters of '#' and '.'");
      }
      for (int x = 0; x < intro::kGlyphColumns; ++x) {
        const char c = pixels.text[static_cast<std::size_t>(x)];
        if (c != '#' && c != '.') Fail(fileName, pixels.number, "only '#' and '.' in glyph rows");
        glyph.ink[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)] = c == '#';
      }
    }
    font.push_back(glyph);
  }
  if (font.size() != intro::kGlyphCount) {
    Fail(fileName, lines.empty() ? 0 : lines.back().number, std::to_string(font.size()) + " glyphs, the font has 53");
  }
  return font;
}

// The ink is stored row after row, so pixel (x, y) is at y * width + x, and a logo that parses has
// exactly width * height entries.
LogoMask ParseLogo(std::string_view text, const std::string& fileName) {
  const auto lines = SplitLines(text);
  LogoMask logo;
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    const auto words = Words(lines[i].text);
    if (IsBlankOrComment(lines[i].text)) continue;
    if (words.size() != 3 || words[0] != "size") Fail(fileName, lines[i].number, "expected 'size W H'");
    // The limits let the logo fit between the side margins and within its range of screen rows.
    logo.width = Number(words[1], 1, pc::kScreenWidth - 2 * kLogoMargin, fileName, lines[i].number);
    logo.height = Number(words[2], 1, kLogoLastRow - kLogoFirstRow + 1, fileName, lines[i].number);
    // The break skips the loop's own ++i, so this one moves to the first row of ink.
    ++i;
    break;
  }
  // A size line gives at least 1, so 0 means there was none.
  if (logo.width == 0) Fail(fileName, 0, "no 'size W H' line");
  for (int y = 0; y < logo.height; ++y, ++i) {
    if (i >= lines.size()) Fail(fileName, lines.back().number, "fewer rows than the size says");
    const Line& row = lines[i];
    if (static_cast<int>(row.text.size()) != logo.width) {
      Fail(fileName, row.number, "row is not " + std::to_string(logo.width) + " characters");
    }
    for (const char c : row.text) {
      if (c != '#' && c != '.') Fail(fileName, row.number, "only '#' and '.' in logo rows");
      logo.ink.push_back(c == '#');
    }
  }
  // Only empty lines may follow; even a comment or a line of spaces is refused, so a height that
  // is too small does not cut the logo short unnoticed.
  for (; i < lines.size(); ++i) {
    if (!lines[i].text.empty()) Fail(fileName, lines[i].number, "text after the last logo row");
  }
  return logo;
}

Art LoadArt(const std::filesystem::path& directory) {
  auto read = [&](const char* name) { return ReadWholeFile(directory / name); };
  const auto name = [&](const char* file) { return (directory / file).string(); };
  Art art;
  art.palette = ParsePalette(read("palette.txt"), name("palette.txt"));
  art.font = ParseFont(read("font.txt"), name("font.txt"));
  art.logo = ParseLogo(read("logo.txt"), name("logo.txt"));
  return art;
}

}  // namespace picture
