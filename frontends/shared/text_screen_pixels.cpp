/*
 * Draws the text screen as colour numbers, one byte a dot. DrawTextScreen takes each cell's glyph
 * line by line, puts the cursor in by changing the glyph row, and leaves the nine dots to
 * DrawCellLine. DrawBlinkPictures runs it twice, for the two cursor phases.
 */
#include "frontends/shared/text_screen_pixels.h"

#include "frontends/shared/text_colours.h"

namespace frontend {

namespace {

constexpr std::uint8_t kLeftmostDot = 0x80;

// One scan line of one cell: the glyph's eight dots and the ninth.
void DrawCellLine(std::uint8_t glyphRow, bool repeat, std::uint8_t foreground, std::uint8_t background,
                  std::uint8_t* dots) {
  for (int x = 0; x < 8; ++x) dots[x] = (glyphRow & (kLeftmostDot >> x)) != 0 ? foreground : background;
  // dots[7] already holds a colour number here, so this must follow the loop.
  dots[8] = repeat ? dots[7] : background;
}

}  // namespace

void DrawTextScreen(const pc::TextScreen& screen, const TextCursor& cursor, VgaFont font,
                    std::span<std::uint8_t, kTextPixels> out) {
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int column = 0; column < pc::kTextColumns; ++column) {
      const pc::TextCell& cell = screen[row * pc::kTextColumns + column];
      const std::uint8_t foreground = ForegroundNumber(cell.attribute);
      const std::uint8_t background = BackgroundNumber(cell.attribute);
      const bool atCursor = cursor.shown && cursor.column == column && cursor.row == row;
      for (int line = 0; line < kCellHeight; ++line) {
        std::uint8_t glyphRow = font[cell.character * kCellHeight + line];
        // A full row also fills the ninth dot for C0h-DFh; under an A the cursor is eight dots
        // wide.
        if (atCursor && line >= kCursorFirstLine && line <= kCursorLastLine) glyphRow = 0xFF;
        std::uint8_t* dots = &out[(row * kCellHeight + line) * kTextPixelWidth + column * kCellWidth];
        DrawCellLine(glyphRow, RepeatsEighthDot(cell.character), foreground, background, dots);
      }
    }
  }
}

BlinkPictures DrawBlinkPictures(const pc::TextScreen& screen, int cursorColumn, int cursorRow, VgaFont font) {
  BlinkPictures pictures;
  for (int on = 0; on < 2; ++on) {
    pictures[on].resize(kTextPixels);
    DrawTextScreen(screen, {cursorColumn, cursorRow, on == 1}, font,
                   std::span<std::uint8_t, kTextPixels>(pictures[on]));
  }
  return pictures;
}

}  // namespace frontend
