#include "pc/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "pc/number_text.h"

namespace pc {

namespace {
constexpr std::uint8_t kUnclaimedRead = 0xFF;
}

std::string FormatTraceLine(const TraceEvent& e) {
  switch (e.kind) {
    case TraceEvent::Kind::kPortIn:
      return "in " + Hex(e.port, 3) + " " + Hex(e.value, 2);
    case TraceEvent::Kind::kPortOut:
      return "out " + Hex(e.port, 3) + " " + Hex(e.value, 2);
    case TraceEvent::Kind::kVideoBios:
      return "int10 " + Hex(e.port, 4);
    case TraceEvent::Kind::kWait:
      return "wait " + Decimal(e.value);
  }
  return {};
}

Machine::Machine(std::shared_ptr<const HostFiles> files, MachineConfig config)
    : console_(*this),
      files_(std::move(files)),
      heap_(config.heapBytes),
      startSinceMidnight_(SinceMidnight(config.startTime)) {}

// A long spell (the busy pause, a mode set) crosses retraces; the clock stops at the start of
// each, so that the observer sees every retrace begin at its own moment and a front end that
// shows frames shows each one on time.
//
// The next retrace's start is kept, not worked out again: every port access and screen write
// comes through here, and all but one in a frame end before it.
void Machine::SpendAcrossRetraces(Nanoseconds t) {
  while (nextRetraceAt_ <= t) {
    clock_.AdvanceTo(nextRetraceAt_);
    const std::int64_t refresh = nextRetrace_++;
    nextRetraceAt_ = Clock::RetraceStart(nextRetrace_);
    if (observer_) {
      observer_->RetraceBegins(*this, refresh);
      TakeRequest();
    }
  }
  clock_.AdvanceTo(t);
}

void Machine::TakeRequest() {
  if (request_ == Request::kNone) [[likely]]
    return;
  if (request_ == Request::kBreak) {
    request_ = Request::kNone;
    console_.BreakOut();
  }
  throw RunStopped{stopReason_};
}

void Machine::RequestStop(std::string reason) {
  if (request_ != Request::kNone) return;
  request_ = Request::kStop;
  stopReason_ = std::move(reason);
}

void Machine::RequestBreak() {
  if (request_ == Request::kNone) request_ = Request::kBreak;
}

// A read that finds the retrace bit clear stands for the whole poll loop up to the next retrace:
// it takes the time until the retrace begins and still reports the bit clear, so the caller's
// next read sees it set, exactly as if it had polled all along.
std::uint8_t Machine::ReadInputStatus() {
  if (clock_.InRetrace()) return kRetraceBit;
  SpendUntil(clock_.CurrentOrNextRetraceStart());
  return 0;
}

std::uint8_t Machine::In(std::uint16_t port) {
  Spend(nominal::kPortReadCost);
  std::uint8_t value = kUnclaimedRead;
  switch (port) {
    case kDacDataPort:
      value = dac_.ReadData();
      break;
    case kInputStatusPort:
      value = ReadInputStatus();
      break;
    case kKeyboardDataPort:
      PollKeyboard();
      value = keyboard_.ReadDataPort();
      break;
    default:
      break;
  }
  Trace(TraceEvent::Kind::kPortIn, port, value);
  return value;
}

void Machine::Out(std::uint16_t port, std::uint8_t value) {
  Spend(nominal::kPortWriteCost);
  switch (port) {
    case kDacWriteIndexPort:
      dac_.SetWriteIndex(value);
      break;
    case kDacReadIndexPort:
      dac_.SetReadIndex(value);
      break;
    case kDacDataPort:
      dac_.WriteData(value);
      break;
    default:
      break;
  }
  Trace(TraceEvent::Kind::kPortOut, port, value);
}

void Machine::ScreenFill(std::uint16_t offset, std::uint32_t count, std::uint8_t value) {
  Spend(nominal::kScreenWriteCost * count);
  vga_.Fill(offset, count, value);
}

void Machine::ScreenMove(std::uint16_t from, std::uint16_t to, std::uint32_t count) {
  Spend((nominal::kScreenReadCost + nominal::kScreenWriteCost) * count);
  vga_.Move(from, to, count);
}

void Machine::VideoBios(const VideoRegisters& r) {
  Trace(TraceEvent::Kind::kVideoBios, r.ax, 0);
  const auto ah = static_cast<std::uint8_t>(r.ax >> 8);
  const auto al = static_cast<std::uint8_t>(r.ax & 0xFF);
  const auto bl = static_cast<std::uint8_t>(r.bx & 0xFF);
  if (r.ax == bios::kSetMode13h) {
    vga_.SetMode(VideoMode::kGraphics320x200);
    dac_.LoadDefaultPalette();
    Spend(nominal::kModeSetCost);
  } else if (r.ax == bios::kSetMode3) {
    vga_.SetMode(VideoMode::kText80x25);
    dac_.LoadDefaultPalette();
    Spend(nominal::kModeSetCost);
  } else if (ah == bios::kAlternateSelect && bl == bios::kRefreshControl) {
    if (al == bios::kRefreshOff) vga_.SetRefresh(false);
    if (al == bios::kRefreshOn) vga_.SetRefresh(true);
    Spend(nominal::kRefreshSwitchCost);
  } else if (r.ax == bios::kSetDacBlock && r.esdx != nullptr) {
    dac_.SetBlock(r.bx, r.cx, r.esdx);
    Spend(nominal::kBiosDacEntryCost * r.cx);
  }
}

void Machine::RetraceWaitReturned() {
  ++waits_;
  Trace(TraceEvent::Kind::kWait, 0, static_cast<std::uint32_t>(waits_));
  if (observer_) {
    observer_->RetraceWaitReturned(*this, waits_);
    TakeRequest();
  }
}

void Machine::SpendLoopPasses(std::uint64_t passes) {
  Spend(nominal::kEmptyLoopPassCost * static_cast<Nanoseconds>(passes));
}

void Machine::ApplyKeyEvent(const KeyEvent& e) { keyboard_.Apply(e); }

// Kept in time order, and in arrival order among events of the same moment.
void Machine::QueueKeyEvent(Nanoseconds at, const KeyEvent& e) {
  const auto later = std::upper_bound(queuedKeys_.begin(), queuedKeys_.end(), at,
                                      [](Nanoseconds t, const auto& queued) { return t < queued.first; });
  queuedKeys_.insert(later, {at, e});
}

void Machine::PollKeyboard() {
  ++keyboardLooks_;
  if (observer_) {
    observer_->KeyboardPolled(*this);
    TakeRequest();
  }
  while (!queuedKeys_.empty() && queuedKeys_.front().first <= clock_.Now()) {
    ApplyKeyEvent(queuedKeys_.front().second);
    queuedKeys_.pop_front();
  }
}

TimeOfDay Machine::TimeOfDayNow() const { return TimeOfDayAt(startSinceMidnight_ + clock_.Now()); }

void Machine::WriteStandardOutput(std::string_view text) {
  stdout_.append(text);
  if (observer_) {
    observer_->StandardOutput(text);
    TakeRequest();
  }
}

void Machine::Halt(int exitCode) { throw ProgramEnd{exitCode}; }

void Machine::Misuse(const char* what) {
  std::fputs("internal error: ", stderr);
  std::fputs(what, stderr);
  std::fputs("\n", stderr);
  std::abort();
}

}  // namespace pc
