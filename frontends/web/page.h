// What the show's C++ asks of the page it runs in: the browser's clock and display, the address's
// settings, the files beside the page, and the page's own elements. Each is a few lines of JS in
// page.cpp; the rest of the page (keys, the controls and the hint, focus, full screen, layout) is
// page.js.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/looks/looks.h"

namespace web {

// performance.now(), in milliseconds since the page was opened.
double PageNow();
// Awaits the next display refresh (requestAnimationFrame), and more until performance.now()
// reaches `dueMs`; the show is suspended meanwhile and the browser runs.
void AwaitDisplayUntil(double dueMs);

// The value of ?name= in the page's address, if it is there.
std::optional<std::string> AddressSetting(const char* name);
// Fetches `name` from beside the page; nothing when the fetch fails in any way.
std::optional<std::vector<std::uint8_t>> FetchBesidePage(const char* name);
// The same for a file that may be too long to hold: one said to be longer than `largest` bytes
// is held only as its first `head` bytes, and `length` is its whole length.
struct FetchedFile {
  std::vector<std::uint8_t> bytes;
  std::int64_t length = 0;
};
std::optional<FetchedFile> FetchBesidePage(const char* name, std::int64_t largest, std::uint32_t head);

// Puts the area at (x, y) of 320x200 RGBA pixels on canvas#screen; the rest of it is kept.
void PutScreenArea(const std::uint32_t* rgba, int x, int y, int areaWidth, int areaHeight);
// The picture's box in device pixels, and the look the visitor has chosen (?look=, the Look
// control, Ctrl+F6).
struct ViewSize {
  int width = 0;
  int height = 0;
};
ViewSize PageViewSize();
frontend::Look PageLook();
// Puts the area at (x, y) of `width` x `height` RGBA pixels on canvas#view, which takes that size.
void PutViewArea(const std::uint32_t* rgba, int width, int height, int x, int y, int areaWidth, int areaHeight);
// Tells page.js, before anything else, what it takes from the C++: the looks' names in their
// order, and what intro_key's answers mean.
void ReportVocabulary();
// window.intro: the waits returned so far, the held flag, the end and what the page shows then.
void ReportWait(std::uint64_t wait);
void ReportHeld();
void ReportShowStarted();
void ReportEnd(int exitCode, bool textMode, const std::string& textHtml);
// Puts 720x400 RGBA dots of the text screen on the #cells canvas, over which #text lies as a
// transparent layer, moved up by `scrolled` rows when DOS's prompt scrolled the screen.
void DrawTextCells(const std::uint8_t* rgba, int scrolled);
// The scroller's message in words, for those who cannot see it scroll: one line each.
void ReportScrollWords(const std::vector<std::string>& lines);
// Whether the visitor asked to watch the show again since the last call (Enter, the control).
bool WatchAgainRequested();

}  // namespace web
