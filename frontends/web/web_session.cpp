#include "frontends/web/web_session.h"

#include <algorithm>
#include <cmath>

#include "frontends/web/page.h"
#include "pc/clock.h"

namespace web {

namespace {

constexpr double kNanosecondsPerMs = 1e6;

pc::Nanoseconds RealNow() { return std::llround(PageNow() * kNanosecondsPerMs); }

}  // namespace

WebSession::WebSession(pc::Machine& machine, std::optional<std::uint64_t> holdAt, PageView& view)
    : machine_(machine), holdAt_(holdAt), pacer_(RealNow()), view_(view) {}

void WebSession::RetraceBegins(pc::Machine& machine, std::int64_t retrace) {
  const pc::Nanoseconds wait = pacer_.WaitUntil(machine.clock().Now(), RealNow());
  // One frame a display refresh: after a frame is drawn, the next waits for the next display
  // refresh even when it is due already (a drawing that took long), rather than be drawn at once
  // over it, unseen.
  if (wait > 0 || drawnThisRefresh_) {
    AwaitDisplayUntil(PageNow() + static_cast<double>(wait) / kNanosecondsPerMs);
    drawnThisRefresh_ = false;
  }
  // A hidden tab or a stalled host: past the next retrace already, this frame is not drawn.
  if (pacer_.OnTime(retrace, RealNow())) {
    Present(machine);
    drawnThisRefresh_ = true;
  }
}

void WebSession::RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) {
  ReportWait(wait);
  if (!holdAt_ || wait != *holdAt_) return;
  // The frame as the show left it when the wait returned, the same moment a capture dump shows.
  Present(machine);
  ReportHeld();
  machine.RequestStop("held at the wait the page's address names");
}

// The page stamps a key with performance.now(), which a stamp from the future cannot pass.
frontend::KeyAction WebSession::Key(const frontend::HostKey& key, double timeStampMs) {
  const frontend::KeyAction action = keys_.Translate(key);
  if (action.kind != frontend::KeyAction::Kind::kMachine) return action;
  const pc::Nanoseconds real = std::min(std::llround(timeStampMs * kNanosecondsPerMs), RealNow());
  machine_.QueueKeyEvent(keyClock_.EmulatedAt(pacer_.time(), real), action.event);
  return action;
}

void WebSession::Present(pc::Machine& machine) { view_.Present(machine.vga(), machine.dac()); }

}  // namespace web
