#include "frontends/shared/monitor_image.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace frontend {
namespace {

struct Card {
  pc::Vga vga;
  pc::Dac dac;
};

// A graphics screen with a pattern and three colours set, the refresh as `refreshOn`.
std::unique_ptr<Card> GraphicsCard(bool refreshOn) {
  auto card = std::make_unique<Card>();
  card->vga.SetMode(pc::VideoMode::kGraphics320x200);
  for (int i = 0; i < pc::kVisibleBytes; ++i) {
    card->vga.Write(static_cast<std::uint16_t>(i), static_cast<std::uint8_t>(i % 7));
  }
  const std::array<std::uint8_t, 9> levels = {0, 0, 0, 63, 32, 1, 31, 62, 0};
  card->dac.SetBlock(0, 3, levels.data());
  card->vga.SetRefresh(refreshOn);
  return card;
}

TEST(MonitorImage, ShowsTheScreenThroughTheDacInEightBitColours) {
  const auto card = GraphicsCard(true);
  MonitorImage image;
  image.Read(card->vga, card->dac);
  EXPECT_FALSE(image.blank);
  EXPECT_EQ(image.mode, pc::VideoMode::kGraphics320x200);
  EXPECT_EQ(image.pixels[0], 0);
  EXPECT_EQ(image.pixels[pc::kVisibleBytes - 1], (pc::kVisibleBytes - 1) % 7);
  // The DAC's one conversion, pc::LevelTo8Bit: 32 rounds to 130, 31 to 125.
  EXPECT_EQ(image.palette[1], (Rgb{255, 130, 4}));
  EXPECT_EQ(image.palette[2], (Rgb{125, 251, 0}));
}

struct BlankCase {
  const char* what;
  bool graphics;
  bool refreshOn;
};

// The graphics path shows black while the refresh is off and in text mode, and an image read
// before keeps nothing of its own.
TEST(MonitorImage, IsBlankWithTheRefreshOffOrInTextMode) {
  const BlankCase cases[] = {{"refresh_off", true, false}, {"text_mode", false, true}, {"text_mode_off", false, false}};
  for (const BlankCase& c : cases) {
    const auto card = GraphicsCard(c.refreshOn);
    if (!c.graphics) card->vga.SetMode(pc::VideoMode::kText80x25);
    const auto shown = GraphicsCard(true);
    auto image = std::make_unique<MonitorImage>();
    image->Read(shown->vga, shown->dac);
    image->Read(card->vga, card->dac);
    EXPECT_TRUE(image->blank) << c.what;
    EXPECT_EQ(image->mode, c.graphics ? pc::VideoMode::kGraphics320x200 : pc::VideoMode::kText80x25) << c.what;
    EXPECT_EQ(image->pixels, IndexedFrame{}) << c.what;
    EXPECT_EQ(image->palette, Palette8{}) << c.what;
  }
}

}  // namespace
}  // namespace frontend
