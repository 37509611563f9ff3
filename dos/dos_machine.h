// The real PC as the show's machine, for the DOS program: the operations the show makes on the
// emulated PC (pc/machine.h), each done by the hardware, the BIOS or DOS itself. Ports are `in`
// and `out`; the graphics window is the card's memory at A000h; the video BIOS is interrupt 10h,
// the keyboard BIOS 16h, DOS 21h. Time is the processor's own: nothing is charged, and the
// retrace wait and the counted pause take as long as they take.
//
// Start takes the interrupt vectors the run-time library takes (Ctrl-Break 1Bh, Ctrl-C 23h,
// critical error 24h) and gives the program's memory back to DOS beyond its 64 KiB, so that the
// picture's block can be had; Halt gives the vectors back and ends the program with its exit code.
#pragma once

#include <cstdint>
#include <string_view>

#include "dos/dos_console.h"
#include "dos/dos_files.h"
#include "dos/dos_heap.h"
#include "dos/far_memory.h"
#include "pc/bios_calls.h"
#include "pc/dos_services.h"
#include "pc/io_ports.h"
#include "pc/nominal_pc.h"
#include "pc/scan_codes.h"

namespace dos {

class Machine {
 public:
  Machine() = default;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  void Start();

  std::uint8_t In(std::uint16_t port) {
    std::uint8_t value;
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
  }
  void Out(std::uint16_t port, std::uint8_t value) { asm volatile("outb %0, %1" : : "a"(value), "Nd"(port)); }

  std::uint8_t ScreenRead(std::uint16_t offset) { return FarPeek(kGraphicsSegment, offset); }
  void ScreenWrite(std::uint16_t offset, std::uint8_t value) { FarPoke(kGraphicsSegment, offset, value); }
  void ScreenFill(std::uint16_t offset, std::uint32_t count, std::uint8_t value);
  void ScreenMove(std::uint16_t from, std::uint16_t to, std::uint32_t count);

  void VideoBios(const pc::VideoRegisters& r);

  void RetraceWaitReturned() {}
  void NoteResumePoint() {}
  void Spend(pc::Nanoseconds) {}
  // Passes of an empty counted loop, run by the processor.
  void SpendLoopPasses(std::uint64_t passes);

  pc::TimeOfDay TimeOfDayNow() const;
  void WriteStandardOutput(std::string_view text);
  [[noreturn]] void Halt(int exitCode);
  [[noreturn]] static void Misuse(const char* what);

  Console& console() { return console_; }
  FileService& files() { return files_; }
  Heap& heap() { return heap_; }

 private:
  Console console_{*this};
  FileService files_;
  Heap heap_;
};

}  // namespace dos
