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

WebSession::WebSession(pc::Machine& machine, std::optional<std::uint64_t> holdAt)
    : machine_(machine), holdAt_(holdAt), pacer_(RealNow()) {}

void WebSession::RetraceBegins(pc::Machine& machine, std::int64_t retrace) {
  const pc::Nanoseconds wait = pacer_.WaitUntil(machine.clock().Now(), RealNow());
  if (wait > 0) AwaitDisplayUntil(PageNow() + static_cast<double>(wait) / kNanosecondsPerMs);
  // A hidden tab or a stalled host: past the next retrace already, this frame is not drawn.
  if (pacer_.OnTime(retrace, RealNow())) Present(machine);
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

void WebSession::Present(const pc::Machine& machine) {
  frame_.Draw(machine.vga(), machine.dac());
  DrawFrame(frame_.Bytes());
}

}  // namespace web
