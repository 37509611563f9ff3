#include "frontends/web/page.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_ASYNC_JS(void, page_await_display_until, (double due), {
  while (performance.now() < due) await new Promise(requestAnimationFrame);
});

EM_JS(char*, page_address_setting, (const char* name), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (value === null) return 0;
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});

// A failed fetch (no file, no server, a refused request) is a missing file to the show.
// A response that stalls is given up after kFetchSeconds and said on the page: the show then
// meets "file not found" as for a missing file, rather than a black page for ever.
EM_ASYNC_JS(std::uint8_t*, page_fetch, (const char* name, std::uint32_t* size), {
  const kFetchSeconds = 15;
  const file = UTF8ToString(name);
  const stop = new AbortController();
  const timer = setTimeout(() => stop.abort(), kFetchSeconds * 1000);
  let bytes;
  try {
    const response = await fetch(file, {signal: stop.signal});
    if (!response.ok) return 0;
    bytes = new Uint8Array(await response.arrayBuffer());
  } catch (e) {
    if (stop.signal.aborted) {
      introProblem(file + " did not arrive within " + kFetchSeconds + " seconds. Reload the page; if that " +
                   "does not help, the server is not sending it.");
    }
    return 0;
  } finally {
    clearTimeout(timer);
  }
  const data = _malloc(bytes.length || 1);
  HEAPU8.set(bytes, data);
  HEAPU32[size >> 2] = bytes.length;
  return data;
});

// Puts the RGBA pixels at `rgba` on the canvas `id`, all of it.
EM_JS(void, page_put_pixels, (const char* id, const std::uint8_t* rgba), {
  const name = UTF8ToString(id);
  const canvases = Module.canvases || (Module.canvases = {});
  if (!canvases[name]) {
    const context = document.getElementById(name).getContext("2d", {alpha: false});
    canvases[name] = {context, image: context.createImageData(context.canvas.width, context.canvas.height)};
  }
  const {context, image} = canvases[name];
  image.data.set(HEAPU8.subarray(rgba, rgba + image.data.length));
  context.putImageData(image, 0, 0);
});

EM_JS(void, page_report_wait, (double wait), { window.intro.wait = wait; });
EM_JS(void, page_report_held, (), { window.intro.held = true; });
EM_JS(void, page_report_show_started, (), { Module.showStarted(); });
EM_JS(void, page_report_end, (int exitCode, int textMode, const char* html), {
  Module.showEnded(exitCode, textMode !== 0, UTF8ToString(html));
});
EM_JS(void, page_report_text_cells, (int scrolled), { Module.textCellsDrawn(scrolled); });
EM_JS(void, page_report_scroll_words, (const char* lines), { Module.scrollWords(UTF8ToString(lines).split("\n")); });
EM_JS(int, page_watch_again_requested, (), {
  const asked = Module.again;
  Module.again = false;
  return asked ? 1 : 0;
});
// clang-format on

}  // namespace

namespace web {

double PageNow() { return emscripten_get_now(); }

void AwaitDisplayUntil(double dueMs) { page_await_display_until(dueMs); }

std::optional<std::string> AddressSetting(const char* name) {
  char* value = page_address_setting(name);
  if (value == nullptr) return std::nullopt;
  std::string text(value);
  std::free(value);
  return text;
}

std::optional<std::vector<std::uint8_t>> FetchBesidePage(const char* name) {
  std::uint32_t size = 0;
  std::uint8_t* data = page_fetch(name, &size);
  if (data == nullptr) return std::nullopt;
  std::vector<std::uint8_t> bytes(data, data + size);
  std::free(data);
  return bytes;
}

// The frame goes on canvas#screen, exactly; the look's view (look_view.js) draws from there,
// each frame once by this count.
EM_JS(void, page_count_frame, (), { window.introFrames = (window.introFrames || 0) + 1; });

void DrawFrame(const std::uint8_t* rgba) {
  page_put_pixels("screen", rgba);
  page_count_frame();
}
void ReportWait(std::uint64_t wait) { page_report_wait(static_cast<double>(wait)); }
void ReportHeld() { page_report_held(); }
void ReportShowStarted() { page_report_show_started(); }
void ReportEnd(int exitCode, bool textMode, const std::string& textHtml) {
  page_report_end(exitCode, textMode ? 1 : 0, textHtml.c_str());
}

void DrawTextCells(const std::uint8_t* rgba, int scrolled) {
  page_put_pixels("cells", rgba);
  page_report_text_cells(scrolled);
}

void ReportScrollWords(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
  page_report_scroll_words(joined.c_str());
}

bool WatchAgainRequested() { return page_watch_again_requested() != 0; }

}  // namespace web
