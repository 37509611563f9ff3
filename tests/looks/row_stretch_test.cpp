#include "frontends/looks/row_stretch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "frontends/looks/look_sharp.h"
#include "frontends/looks/look_vga.h"

namespace frontend {
namespace {

// Each component by the formula, straight from the taps.
std::vector<std::uint8_t> ByFormula(const std::vector<std::uint8_t>& row, const AxisTaps& taps, int first, int end,
                                    int bytes, const BlackBytes& black) {
  std::vector<std::uint8_t> out;
  for (int t = first; t < end; ++t) {
    const AxisTap& tap = taps[static_cast<std::size_t>(t)];
    for (int c = 0; c < bytes; ++c) {
      const unsigned a = row[static_cast<std::size_t>(tap.first * bytes + c)];
      const unsigned b = tap.next != 0 ? row[static_cast<std::size_t>((tap.first + 1) * bytes + c)] : 0;
      const unsigned k = black[static_cast<std::size_t>(c)];
      out.push_back(
          static_cast<std::uint8_t>((a * tap.weight + b * tap.next + k * (256 - tap.weight - tap.next) + 128) >> 8));
    }
  }
  return out;
}

struct StretchCase {
  std::string look;
  int source, target;
};

// The vector version and the plain one give the formula's bytes, for every look's taps, spans
// that start and end anywhere (so the eight-pixel steps meet a plain tail), black zero or not,
// and rows of any colours (the extremes included, where a sum could overflow 16 bits).
TEST(RowStretch, EveryVersionGivesTheFormulasBytes) {
  // The vga look's row taps dim toward black between scan lines; its column taps do not.
  const StretchCase cases[] = {{"sharp", 320, 960},    {"sharp", 320, 1001},    {"sharp", 320, 1440},
                               {"vga rows", 200, 720}, {"vga rows", 320, 1001}, {"vga rows", 320, 333},
                               {"vga", 320, 960},      {"vga", 320, 400},       {"sharp", 320, 200},
                               {"sharp", 320, 640}};
  const BlackBytes blacks[] = {{0, 0, 0, 0}, {16, 128, 128, 255}};
  std::mt19937 random(7);
  for (const StretchCase& c : cases) {
    const AxisTaps taps = c.look == "sharp" ? SharpTaps(c.source, c.target)
                          : c.look == "vga" ? VgaColumnTaps(c.source, c.target)
                                            : VgaRowTaps(c.source, c.target);
    const RowStretch stretch(taps, c.source);
    for (const int bytes : {1, 3, 4}) {
      std::vector<std::uint8_t> row(static_cast<std::size_t>(c.source * bytes));
      for (std::size_t i = 0; i < row.size(); ++i) row[i] = i % 5 == 0 ? 255 : static_cast<std::uint8_t>(random());
      for (const BlackBytes& black : blacks) {
        for (const auto& [first, end] : {std::pair{0, c.target}, std::pair{3, c.target - 5}, std::pair{17, 26}}) {
          SCOPED_TRACE(c.look + " " + std::to_string(c.target) + " bytes " + std::to_string(bytes) + " from " +
                       std::to_string(first) + " black " + std::to_string(black[0]));
          const std::vector<std::uint8_t> expected = ByFormula(row, taps, first, end, bytes, black);
          std::vector<std::uint8_t> out(expected.size());
          if (bytes == 1) stretch.Stretch<1>(row.data(), first, end, black, out.data());
          if (bytes == 3) stretch.Stretch<3>(row.data(), first, end, black, out.data());
          if (bytes == 4) {
            stretch.Stretch<4>(row.data(), first, end, black, out.data());
            EXPECT_EQ(out, expected);
            stretch.StretchPlain4(row.data(), first, end, black, out.data());
          }
          EXPECT_EQ(out, expected);
          // Every column read lies in the span the stretch names.
          for (int t = first; t < end; ++t) {
            const AxisTap& tap = taps[static_cast<std::size_t>(t)];
            EXPECT_GE(tap.first, stretch.SourceFirst(first));
            EXPECT_LT(tap.first + (tap.next != 0 ? 1 : 0), stretch.SourceEnd(end));
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace frontend
