// The show in a web page: the same show on the same emulated PC, built to WebAssembly. The page's
// address may fix the time of day (?time=HH:MM:SS.CC) and stop the show at a retrace wait
// (?hold=N) for tests; window.intro tells how far the show is and how it ended. After the
// closing screen the visitor may watch again: a fresh machine plays a fresh show in the same
// page, on the same settings.
#include <emscripten.h>

#include <charconv>
#include <memory>
#include <optional>
#include <utility>

#include "program/show.h"
#include "frontends/shared/end_screen.h"
#include "frontends/shared/vga_font_file.h"
#include "frontends/shared/show_start.h"
#include "frontends/shared/start_time.h"
#include "frontends/web/page.h"
#include "frontends/web/scroll_words.h"
#include "frontends/web/text_screen_html.h"
#include "frontends/web/text_screen_image.h"
#include "frontends/web/web_session.h"
#include "host/memory_files.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "data/picture_layout.h"

namespace {

web::WebSession* session = nullptr;  // while the show plays: the page's keys go here
web::PageView* view = nullptr;       // the picture, across shows
char keyCode[32] = {};               // the page puts KeyboardEvent.code here before each key

constexpr double kCursorBlinkMs =
    1000.0 * frontend::kCursorBlinkRefreshes * pc::kDotsPerLine * pc::kLinesPerRefresh / pc::kDotClockHz;

std::optional<std::uint64_t> HoldSetting() {
  const auto text = web::AddressSetting("hold");
  if (!text) return std::nullopt;
  std::uint64_t wait = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), wait);
  if (error != std::errc{} || end != text->data() + text->size() || wait == 0) return std::nullopt;
  return wait;
}

// The page has no file system: the picture is fetched from beside the page and the show opens it
// from memory. When it cannot be had, there is no file and the show meets "file not found". One
// longer than the show's positions reach is held only as far as the show reads from its start:
// its length is all the show asks of it before it stops with a seek error, as the programs do.
std::shared_ptr<const pc::HostFiles> FetchPicture() {
  auto files = std::make_shared<host::MemoryFiles>();
  if (auto fetched = web::FetchBesidePage(intro::PictureFile, pc::kLargestFile, intro::kPcxReadLimit)) {
    files->Add(intro::PictureFile, std::move(fetched->bytes), fetched->length);
  }
  return files;
}

// The text screen's font, fetched when a show first ends; without it the page shows the text
// screen as text only.
std::unique_ptr<web::TextScreenImage> FetchTextScreenImage() {
  auto font = web::FetchBesidePage(frontend::kVgaFontFile);
  if (!font || !frontend::IsVgaFontSize(static_cast<std::int64_t>(font->size()))) return nullptr;
  return std::make_unique<web::TextScreenImage>(std::move(*font));
}

// Shows the closing screen, its cursor blinking at the card's rate, until the visitor asks to
// watch again.
void ShowEndUntilWatchAgain(pc::Machine& machine, int exitCode, web::TextScreenImage* image) {
  const frontend::TypedScreen program = frontend::ProgramEndScreen(machine);
  web::ReportEnd(exitCode, machine.vga().Mode() == pc::VideoMode::kText80x25, web::TextScreenAsHtml(program.screen));
  const frontend::TypedScreen prompt = frontend::PromptAfterProgram(machine);
  if (image != nullptr) image->Draw(prompt.screen, prompt.cursor.column, prompt.cursor.row);
  for (bool on = true; !web::WatchAgainRequested(); on = !on) {
    if (image != nullptr) web::DrawTextCells(image->Bytes(on), prompt.scrolled);
    web::AwaitDisplayUntil(web::PageNow() + kCursorBlinkMs);
  }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* intro_key_code() { return keyCode; }

// The picture's box or the look changed: the frame shown is drawn again at once, whether the show
// is between two frames, held or ended.
EMSCRIPTEN_KEEPALIVE void intro_redraw() {
  if (view != nullptr) view->Redraw();
}

// A key event of the page. Returns what it meant, a frontend::KeyAction::Kind (pc_keys.h) as its
// number: nothing, a key of the machine, the page's full-screen toggle, the window's screenshot
// chord, which the page leaves to the browser (Ctrl+F5 reloads there), or the next look. The page
// knows the numbers it acts on from web::ReportVocabulary.
EMSCRIPTEN_KEEPALIVE int intro_key(int down, int repeat, int ctrl, int alt, double timeStampMs) {
  if (session == nullptr) return 0;
  const auto usage = frontend::UsageForKeyCode(keyCode);
  if (!usage) return 0;
  const auto action = session->Key({*usage, down != 0, repeat != 0, ctrl != 0, alt != 0}, timeStampMs);
  return static_cast<int>(action.kind);
}

}  // extern "C"

int main() {
  web::ReportVocabulary();
  web::ReportScrollWords(web::ScrollTextInWords());
  const auto holdAt = HoldSetting();
  const auto files = FetchPicture();
  std::unique_ptr<web::TextScreenImage> image;
  // Large (the frames): on the heap, not on the stack.
  const auto pageView = std::make_unique<web::PageView>();
  view = pageView.get();
  for (bool fontFetched = false;;) {
    const auto machine = frontend::MakeMachine(files, frontend::StartTimeFromText(web::AddressSetting("time")));
    auto webSession = std::make_unique<web::WebSession>(*machine, holdAt, *pageView);
    session = webSession.get();
    web::ReportShowStarted();
    const intro::Outcome outcome = frontend::PlayShow(*machine, *webSession);
    session = nullptr;
    if (!outcome.ended()) return 0;  // a held show keeps its frame
    if (!fontFetched) {
      image = FetchTextScreenImage();
      fontFetched = true;
    }
    ShowEndUntilWatchAgain(*machine, outcome.exitCode, image.get());
  }
}
