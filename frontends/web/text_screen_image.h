// The text screen as the page's #cells canvas takes it: 720x400 RGBA dots drawn as the VGA card
// drew them (frontends/shared/text_screen_pixels.h), each colour number in its DAC colour, in both
// phases of the cursor's blink.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontends/shared/text_screen_pixels.h"

namespace web {

class TextScreenImage {
 public:
  explicit TextScreenImage(std::vector<std::uint8_t> font);  // frontend::kFontBytes of them

  // The screen, its cursor at (column, row) from 0.
  void Draw(const pc::TextScreen& screen, int cursorColumn, int cursorRow);
  // The screen drawn last, with the cursor in the on phase of its blink or the off phase.
  const std::uint8_t* Bytes(bool cursorOn) const {
    return reinterpret_cast<const std::uint8_t*>(rgba_[cursorOn ? 1 : 0].data());
  }

 private:
  std::vector<std::uint8_t> font_;
  std::array<std::vector<std::uint32_t>, 2> rgba_;  // R, G, B, A in memory order
};

}  // namespace web
