/*
 * Draws the text screen once for each phase of the cursor's blink and keeps both as RGBA, so that
 * blinking only means choosing between finished pictures.
 */
#include "frontends/web/text_screen_image.h"

#include <utility>

#include "frontends/shared/frame_image.h"

namespace web {

TextScreenImage::TextScreenImage(std::vector<std::uint8_t> font) : font_(std::move(font)) {}

void TextScreenImage::Draw(const pc::TextScreen& screen, int cursorColumn, int cursorRow) {
  const frontend::BlinkPictures pictures = frontend::DrawBlinkPictures(
      screen, cursorColumn, cursorRow, frontend::VgaFont(font_.data(), frontend::kFontBytes));
  for (int on = 0; on < 2; ++on) rgba_[on] = frontend::InTextColours(pictures[on], frontend::AsRgba);
}

}  // namespace web
