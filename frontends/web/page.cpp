#include "frontends/web/page.h"

#include <emscripten.h>

#include <cstdlib>

#include "frontends/shared/pc_keys.h"
#include "frontends/shared/text_screen_pixels.h"
#include "pc/screen_geometry.h"

namespace {

// clang-format off
// At least one display refresh, and as many more as it takes to reach `due`.
EM_ASYNC_JS(void, page_await_display_until, (double due), {
  do {
    await new Promise(requestAnimationFrame);
  } while (performance.now() < due);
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
// A file whose length (Content-Length) is more than `largest` is not held whole: only its first
// `head` bytes are read, and its length is told in `length` all the same.
EM_ASYNC_JS(std::uint8_t*, page_fetch, (const char* name, std::uint32_t* size, double largest, double head,
                                        double* length), {
  const kFetchSeconds = 15;
  const file = UTF8ToString(name);
  const stop = new AbortController();
  const timer = setTimeout(() => stop.abort(), kFetchSeconds * 1000);
  let bytes;
  try {
    const response = await fetch(file, {signal: stop.signal});
    if (!response.ok) return 0;
    const told = Number(response.headers.get("Content-Length") || 0);
    if (told > largest) {
      const reader = response.body.getReader();
      const parts = [];
      let got = 0;
      while (got < head) {
        const {done, value} = await reader.read();
        if (done) break;
        parts.push(value);
        got += value.length;
      }
      reader.cancel();
      bytes = new Uint8Array(Math.min(got, head));
      let at = 0;
      for (const part of parts) {
        const n = Math.min(part.length, bytes.length - at);
        bytes.set(part.subarray(0, n), at);
        at += n;
      }
      HEAPF64[length >> 3] = told;
    } else {
      bytes = new Uint8Array(await response.arrayBuffer());
      HEAPF64[length >> 3] = bytes.length;
    }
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

// The box of canvas#view in device pixels, as one number (width * 65536 + height), from the
// page's layout (page.js keeps Module.viewWidth and Module.viewHeight).
EM_JS(int, page_view_size, (), { return (Module.viewWidth || 0) * 65536 + (Module.viewHeight || 0); });
// The look's position in frontend::kLooks, which page.js's looks follow.
EM_JS(int, page_look, (), { return Module.lookIndex || 0; });

// Puts the area (x, y, w, h) of the canvas `id`'s RGBA pixels at `rgba` on it, the canvas taking
// their size. Through an ImageData over the wasm's own pixels, made again when the memory grew or
// the size changed, so that each frame puts only the area that changed, with no copy of its own.
EM_JS(void, page_put_area, (const char* id, const std::uint32_t* rgba, int width, int height, int x, int y, int w,
                            int h), {
  const name = UTF8ToString(id);
  const canvas = document.getElementById(name);
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const puts = Module.puts || (Module.puts = {});
  let put = puts[name];
  if (!put || put.image.data.buffer !== HEAPU8.buffer || put.image.data.byteOffset !== rgba ||
      put.image.width !== width || put.image.height !== height) {
    put = puts[name] = {
      image: new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height),
      context: canvas.getContext("2d", {alpha: false}),
    };
  }
  put.context.putImageData(put.image, 0, 0, x, y, w, h);
});

// The looks' names in frontend::kLooks's order ("sharp|vga|pixels"), and the numbers intro_key
// answers with for the meanings the page acts on.
EM_JS(void, page_report_vocabulary, (const char* looks, int none, int toggleFullScreen, int nextLook), {
  Module.vocabulary(UTF8ToString(looks).split("|"), {none, toggleFullScreen, nextLook});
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

std::optional<FetchedFile> FetchBesidePage(const char* name, std::int64_t largest, std::uint32_t head) {
  std::uint32_t size = 0;
  double length = 0;
  std::uint8_t* data = page_fetch(name, &size, static_cast<double>(largest), head, &length);
  if (data == nullptr) return std::nullopt;
  FetchedFile fetched{std::vector<std::uint8_t>(data, data + size), static_cast<std::int64_t>(length)};
  std::free(data);
  return fetched;
}

std::optional<std::vector<std::uint8_t>> FetchBesidePage(const char* name) {
  // 2^53: every length a Number holds exactly, so every file is held whole.
  auto fetched = FetchBesidePage(name, std::int64_t{1} << 53, 0);
  if (!fetched) return std::nullopt;
  return std::move(fetched->bytes);
}

// The frame goes on canvas#screen, exactly, unseen; what is seen is canvas#view (page_view.h).
void PutScreenArea(const std::uint32_t* rgba, int x, int y, int areaWidth, int areaHeight) {
  page_put_area("screen", rgba, pc::kScreenWidth, pc::kScreenHeight, x, y, areaWidth, areaHeight);
}

ViewSize PageViewSize() {
  const int packed = page_view_size();
  return {packed / 65536, packed % 65536};
}

frontend::Look PageLook() {
  const int index = page_look();
  return index >= 0 && index < static_cast<int>(frontend::kLooks.size()) ? frontend::kLooks[index]
                                                                         : frontend::kDefaultLook;
}

void PutViewArea(const std::uint32_t* rgba, int width, int height, int x, int y, int areaWidth, int areaHeight) {
  page_put_area("view", rgba, width, height, x, y, areaWidth, areaHeight);
}
void ReportWait(std::uint64_t wait) { page_report_wait(static_cast<double>(wait)); }
void ReportHeld() { page_report_held(); }
void ReportVocabulary() {
  using Kind = frontend::KeyAction::Kind;
  page_report_vocabulary(std::string(frontend::LookNames()).c_str(), static_cast<int>(Kind::kNone),
                         static_cast<int>(Kind::kToggleFullScreen), static_cast<int>(Kind::kNextLook));
}

void ReportShowStarted() { page_report_show_started(); }
void ReportEnd(int exitCode, bool textMode, const std::string& textHtml) {
  page_report_end(exitCode, textMode ? 1 : 0, textHtml.c_str());
}

void DrawTextCells(const std::uint8_t* rgba, int scrolled) {
  page_put_area("cells", reinterpret_cast<const std::uint32_t*>(rgba), frontend::kTextPixelWidth,
                frontend::kTextPixelHeight, 0, 0, frontend::kTextPixelWidth, frontend::kTextPixelHeight);
  page_report_text_cells(scrolled);
}

void ReportScrollWords(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
  page_report_scroll_words(joined.c_str());
}

bool WatchAgainRequested() { return page_watch_again_requested() != 0; }

}  // namespace web
