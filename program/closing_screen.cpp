/*
 * Prints the headline and contact block in text mode, checking I/O after each line, then halts, so
 * control never returns.
 */
#include "program/closing_screen.h"

#include "runtime/io_check.h"
#include "runtime/text_console.h"
#include "runtime/vga_routines.h"
#include "program/contact_block.h"

namespace intro {

namespace {
constexpr std::uint8_t kDarkGrey = 8;
// 1 * 16 + 15: blue background, bright white text.
constexpr std::uint8_t kBrightWhiteOnBlue = 31;
constexpr std::uint8_t kLightGrey = 7;
// From row 18, the five contact lines fall on rows 19 to 23, within the 25-row screen.
constexpr int kHeadlineRow = 18;
}  // namespace

void ShowClosingScreen() {
  SetTextMode();
  TextAttr(kDarkGrey);
  ClrScr();
  GotoXY(1, kHeadlineRow);
  Write(ClosingHeadline);
  WriteLn();
  IoCheck(kShowClosingScreenHeadline);
  TextAttr(kBrightWhiteOnBlue);
  for (const auto& line : ContactBlock) {
    Write(line);
    WriteLn();
    IoCheck(kShowClosingScreenContactLine);
  }
  TextAttr(kLightGrey);
  Halt(0);
}

}  // namespace intro
