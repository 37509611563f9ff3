// The page's side of the show: it holds the show to the display's 70.086 Hz against the browser's
// clock, draws each displayed frame on the canvas, turns the page's key events into the machine's,
// and stops the show at the wait a test asked for (?hold=N).
//
// The show runs ahead of real time by at most a retrace: at a retrace that is not due yet the
// session awaits the browser's display refreshes (the show is suspended, the page stays live), so
// each display refresh shows the newest frame that was due, on a display of any rate.
#pragma once

#include <cstdint>
#include <optional>

#include "frontends/shared/pc_keys.h"
#include "frontends/shared/frame_pacer.h"
#include "frontends/shared/key_clock.h"
#include "frontends/web/page_view.h"
#include "pc/machine.h"

namespace web {

class WebSession : public pc::MachineObserver {
 public:
  // Shows its frames through `view`, which outlives it (the page redraws the last frame there).
  WebSession(pc::Machine& machine, std::optional<std::uint64_t> holdAt, PageView& view);

  void RetraceBegins(pc::Machine& machine, std::int64_t refresh) override;
  // As wait `holdAt` returns the run is stopped there; the frame stays on the canvas.
  void RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) override;

  // A key event of the page, stamped with performance.now() at the moment it happened.
  frontend::KeyAction Key(const frontend::HostKey& key, double timeStampMs);

 private:
  void Present(pc::Machine& machine);

  pc::Machine& machine_;
  std::optional<std::uint64_t> holdAt_;
  frontend::FramePacer pacer_;
  frontend::KeyClock keyClock_;
  frontend::HostKeyMeaning keys_;
  PageView& view_;
  bool drawnThisRefresh_ = false;  // a frame was drawn since the last display refresh began
};

}  // namespace web
