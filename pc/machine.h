// The emulated PC: one object that holds everything the show treats as hardware, and the one
// place where its operations cost emulated time.
//
// Ports answered: 3C7h/3C8h/3C9h (DAC), 3DAh (input status), 60h (keyboard data). Unclaimed
// reads give FFh, as on an ISA bus with nothing behind the address. Video BIOS (interrupt 10h):
// AX=0013h and AX=0003h set a mode, AH=12h BL=36h switches the refresh (AL=1 off, AL=0 on),
// AX=1012h loads CX DAC entries from BX on from the table at ES:DX.
//
// A run ends in one of two ways, both unwinding from inside the machine to whoever runs the show
// (program/show.h turns them into one outcome): the program ends (Halt, with its exit code), or a
// front end, test or fuzzer stops it (RequestStop, with a reason) at the next observable point.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pc/bios_calls.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/dac.h"
#include "pc/dos.h"
#include "pc/host_files.h"
#include "pc/keyboard.h"
#include "pc/state_bytes.h"
#include "pc/vga.h"

namespace pc {

class Machine;

// Thrown to end the program; carries its exit code.
struct ProgramEnd {
  int exitCode = 0;
};

// Thrown where a requested stop takes effect; carries the reason the requester gave.
struct RunStopped {
  std::string reason;
};

struct TraceEvent {
  enum class Kind : std::uint8_t { kPortIn, kPortOut, kVideoBios, kWait };
  Kind kind = Kind::kPortIn;
  std::uint16_t port = 0;   // the port, or AX for a BIOS call
  std::uint32_t value = 0;  // the byte, or the wait's number
};
std::string FormatTraceLine(const TraceEvent& e);

// What a front end hears from the machine. Every call comes from inside the show's own thread,
// in the middle of one of the show's operations, and each call is an observable point: where a
// requested stop or break takes effect, as soon as the call returns.
//
// An observer may: look at the card, the DAC, the text screen, the clock and the standard output
// so far; apply or queue key events; take the card's notes of written rows; sleep or wait for
// the host (the emulated clock stands still meanwhile); ask for a stop (RequestStop) or a break
// (RequestBreak). It may not: make the machine do work (ports, screen memory, the BIOS, Spend),
// which would move the clock under the show's feet; throw (a front end that must end the run asks
// for a stop instead); or destroy the machine or the show.
class MachineObserver {
 public:
  virtual ~MachineObserver() = default;
  // The vertical retrace of refresh `refresh` (counted from 0) begins: the display has just shown
  // that refresh's frame.
  virtual void RetraceBegins(Machine&, std::int64_t /*refresh*/) {}
  // The show's retrace wait number `wait` (counted from 1) is returning.
  virtual void RetraceWaitReturned(Machine&, std::uint64_t /*wait*/) {}
  // The show is about to look at the keyboard: a chance to deliver what has happened by now.
  virtual void KeyboardPolled(Machine&) {}
  virtual void StandardOutput(std::string_view) {}
  // The program stands at one of its resume points: everything it will go on from is in the
  // machine (Resumable() holds) and in its own state record, and nothing of it is on a stack, so
  // a copy of both taken now plays on as this run does.
  virtual void ResumePoint(Machine&) {}
};

struct MachineConfig {
  TimeOfDay startTime{};
  std::uint32_t heapBytes = 400 * 1024;
};

class Machine : private ConsoleWiring {
 public:
  // `files` are the files the program can open: the host's folders for the native programs,
  // bytes in memory for the page and for tests. The machine knows no file system of its own.
  explicit Machine(std::shared_ptr<const HostFiles> files, MachineConfig config = {});
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Ports.
  std::uint8_t In(std::uint16_t port);
  void Out(std::uint16_t port, std::uint8_t value);

  // The graphics window at A000h, 16-bit offsets.
  // Every access takes its time first and then takes effect, as a port access does: a retrace
  // that begins while the card is busy shows the screen as it was before the access. Inline, as
  // the show makes thousands a frame.
  std::uint8_t ScreenRead(std::uint16_t offset) {
    Spend(nominal::kScreenReadCost);
    return vga_.Read(offset);
  }
  void ScreenWrite(std::uint16_t offset, std::uint8_t value) {
    Spend(nominal::kScreenWriteCost);
    vga_.Write(offset, value);
  }
  void ScreenFill(std::uint16_t offset, std::uint32_t count, std::uint8_t value);
  void ScreenMove(std::uint16_t from, std::uint16_t to, std::uint32_t count);

  void VideoBios(const VideoRegisters& r);

  // The show reports each retrace wait as it returns.
  void RetraceWaitReturned();
  std::uint64_t RetraceWaits() const { return waits_; }

  // Passes of an empty counted loop: time goes by and nothing else happens.
  void SpendLoopPasses(std::uint64_t passes);
  // Time taken by a BIOS or DOS service that has no port traffic of its own to show.
  void Spend(Nanoseconds ns) {
    if (ns > 0) SpendUntil(clock_.Now() + ns);
  }

  // Keyboard: events apply now, or at an emulated time not yet reached.
  void ApplyKeyEvent(const KeyEvent& e);
  void QueueKeyEvent(Nanoseconds at, const KeyEvent& e);
  // Gives the front end its chance, then applies every queued event that is due.
  void PollKeyboard();

  TimeOfDay TimeOfDayNow() const;
  void WriteStandardOutput(std::string_view text);
  const std::string& StandardOutputText() const { return stdout_; }
  [[noreturn]] void Halt(int exitCode);
  // A programming error of whoever runs the show (a routine run with no show bound, a second show
  // started): "internal error: " and `what` on standard error, and the process aborted.
  [[noreturn]] static void Misuse(const char* what);

  // Ends the run at its next observable point (the end of the observer call that asks, or the
  // next one): RunStopped carries `reason` out to whoever runs the show. The first request counts.
  void RequestStop(std::string reason);
  // Ends the program at its next observable point as the console's Ctrl-Break does ("^C", exit
  // code 255), but at once rather than at the next character read: the window was closed.
  void RequestBreak();

  // The program says it stands at a resume point (MachineObserver::ResumePoint). Inline, as the
  // frame loop says so every pass.
  void NoteResumePoint() {
    if (observer_) {
      observer_->ResumePoint(*this);
      TakeRequest();
    }
  }
  // Nothing is held that a state leaves out: no open file, no block of memory, no queued key,
  // no standard output yet, no stop asked for.
  bool Resumable() const;
  // The clock, the time of day it started from, the card, the DAC and the console (a saved
  // state, taken where Resumable() holds), listed once in Fields. The keyboard goes apart
  // (Keyboard::Fields), as a host may hand it keys after the moment the rest was taken at;
  // files, memory and the heap are those of a fresh machine. LoadState fills a fresh machine,
  // which is kept only when every field passed.
  void SaveState(StateWriter& out) const;
  void LoadState(StateReader& in);
  // Where each field of SaveState's bytes stands.
  void StateLayout(FieldsLayout& layout) const;
  // The machine's own numbers in a state, as plain values.
  struct Counts {
    Nanoseconds now = 0;
    Nanoseconds sinceMidnight = 0;
    std::int64_t nextRetrace = 0;
    std::uint64_t waits = 0;
  };
  template <typename Io, typename Self, typename CountsOf>
  static void Fields(Io& io, Self& machine, CountsOf& counts);
  // How often the program has looked at the keyboard (port 60h, the BIOS key services): keys
  // that came between two equal counts were seen by nobody yet.
  std::uint64_t KeyboardLooks() const { return keyboardLooks_; }

  void SetObserver(MachineObserver* observer) { observer_ = observer; }
  void SetTrace(std::function<void(const TraceEvent&)> trace) { trace_ = std::move(trace); }

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Vga& vga() { return vga_; }
  const Vga& vga() const { return vga_; }
  Dac& dac() { return dac_; }
  const Dac& dac() const { return dac_; }
  Keyboard& keyboard() { return keyboard_; }
  const Keyboard& keyboard() const { return keyboard_; }
  // The refresh whose retrace has not begun yet.
  std::int64_t NextRetrace() const { return nextRetrace_; }
  Console& console() { return console_; }
  const Console& console() const { return console_; }
  FileService& files() { return files_; }
  Heap& heap() { return heap_; }

 private:
  // What the console reaches of the machine.
  TextScreen& ConsoleText() override { return vga_.Text(); }
  Keyboard& KeyboardService() override {
    Spend(nominal::kKeyboardServiceCost);
    PollKeyboard();
    return keyboard_;
  }
  Keyboard& ConsoleKeyboard() override { return keyboard_; }
  void ConsoleOutput(std::string_view text) override { WriteStandardOutput(text); }
  [[noreturn]] void ConsoleHalt(int exitCode) override { Halt(exitCode); }

  // Most spells end before the next retrace: only the ones that reach it go the long way.
  void SpendUntil(Nanoseconds t) {
    if (t < nextRetraceAt_) {
      clock_.AdvanceTo(t);
      return;
    }
    SpendAcrossRetraces(t);
  }
  void SpendAcrossRetraces(Nanoseconds t);
  // After every observer call: a stop or break asked for during it takes effect here.
  void TakeRequest();
  void Trace(TraceEvent::Kind kind, std::uint16_t port, std::uint32_t value) {
    if (trace_) trace_(TraceEvent{kind, port, value});
  }
  std::uint8_t ReadInputStatus();

  Clock clock_;
  Vga vga_;
  Dac dac_;
  Keyboard keyboard_;
  Console console_;
  FileService files_;
  Heap heap_;
  Nanoseconds startSinceMidnight_ = 0;
  std::int64_t nextRetrace_ = 0;                        // the refresh whose retrace has not begun yet
  Nanoseconds nextRetraceAt_ = Clock::RetraceStart(0);  // and when it begins
  enum class Request : std::uint8_t { kNone, kStop, kBreak };
  Request request_ = Request::kNone;
  std::string stopReason_;
  std::uint64_t waits_ = 0;
  std::uint64_t keyboardLooks_ = 0;
  std::deque<std::pair<Nanoseconds, KeyEvent>> queuedKeys_;
  std::string stdout_;
  MachineObserver* observer_ = nullptr;
  std::function<void(const TraceEvent&)> trace_;
};

}  // namespace pc
