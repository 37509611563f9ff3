// The text screen as the page's #cells canvas takes it: 720x400 RGBA dots drawn as the VGA card
// drew them (frontends/core/text_screen_pixels.h), each colour number in its DAC colour.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/core/text_screen_pixels.h"

namespace web {

class TextScreenImage {
 public:
  explicit TextScreenImage(std::vector<std::uint8_t> font);  // frontend::kFontBytes of them

  void Draw(const pc::TextScreen& screen, const frontend::TextCursor& cursor);
  const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(rgba_.data()); }

 private:
  std::vector<std::uint8_t> font_;
  std::vector<std::uint8_t> dots_;
  std::vector<std::uint32_t> rgba_;  // R, G, B, A in memory order
};

}  // namespace web
