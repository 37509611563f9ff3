#include "frontends/web/text_screen_image.h"

#include <utility>

#include "frontends/core/text_colours.h"

namespace web {

TextScreenImage::TextScreenImage(std::vector<std::uint8_t> font)
    : font_(std::move(font)), dots_(frontend::kTextPixels), rgba_(frontend::kTextPixels) {}

void TextScreenImage::Draw(const pc::TextScreen& screen, const frontend::TextCursor& cursor) {
  frontend::DrawTextScreen(screen, cursor, frontend::VgaFont(font_.data(), frontend::kFontBytes),
                           std::span<std::uint8_t, frontend::kTextPixels>(dots_.data(), frontend::kTextPixels));
  std::array<std::uint32_t, frontend::kTextColours.size()> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const frontend::Rgb& c = frontend::kTextColours[i];
    colours[i] = 0xFF000000u | static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.r;
  }
  for (int i = 0; i < frontend::kTextPixels; ++i) rgba_[i] = colours[dots_[i]];
}

}  // namespace web
