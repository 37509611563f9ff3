#include "dos/dos_machine.h"

#include "dos/interrupt_calls.h"
#include "dos/interrupt_vectors.h"

namespace dos {

namespace {

constexpr std::uint16_t kStandardOutput = 1;
constexpr std::uint16_t kStandardError = 2;
// The program keeps its own 64 KiB segment: code, data and the stack at its top.
constexpr std::uint16_t kProgramParagraphs = 0x1000;
// What the C library's abort leaves as the exit code on DOS.
constexpr int kMisuseExitCode = 3;

std::uint16_t ProgramSegment() {
  std::uint16_t segment;
  asm("movw %%cs, %0" : "=r"(segment));
  return segment;
}

void WriteHandle(std::uint16_t handle, std::string_view text) {
  Registers r{.ax = Ax(dos_call::kWrite), .bx = handle, .cx = static_cast<std::uint16_t>(text.size())};
  r.dx = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(text.data()));
  DosService(r);
}

[[noreturn]] void Terminate(int exitCode) {
  GiveVectorsBack();
  Registers r{.ax = Ax(dos_call::kTerminate, static_cast<std::uint8_t>(exitCode))};
  DosService(r);
  __builtin_unreachable();
}

}  // namespace

// A .COM program is given all free memory; what lies past its segment goes back to DOS.
void Machine::Start() {
  Registers r{.ax = Ax(dos_call::kResize), .bx = kProgramParagraphs};
  asm volatile("pushw %%es\n\tmovw %[segment], %%es\n\tint $0x21\n\tpopw %%es"
               : "+a"(r.ax), "+b"(r.bx)
               : [segment] "r"(ProgramSegment())
               : "cc", "memory");
  TakeVectors();
}

// Longer fills and moves than a segment's 65535 bytes do not occur in the show; the window's
// 16-bit offsets wrap inside the card's segment as the emulated window's do.
void Machine::ScreenFill(std::uint16_t offset, std::uint32_t count, std::uint8_t value) {
  FarFill(kGraphicsSegment, offset, static_cast<std::uint16_t>(count), value);
}

void Machine::ScreenMove(std::uint16_t from, std::uint16_t to, std::uint32_t count) {
  FarMove(kGraphicsSegment, from, to, static_cast<std::uint16_t>(count));
}

// ES:DX is the table of a block DAC set: the program's data segment, which ES holds.
void Machine::VideoBios(const pc::VideoRegisters& v) {
  Registers r{.ax = v.ax, .bx = v.bx, .cx = v.cx, .dx = v.dx};
  if (v.esdx != nullptr) r.dx = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(v.esdx));
  VideoService(r);
}

// Two decrements a pass, as the period loop's counter took.
void Machine::SpendLoopPasses(std::uint64_t passes) {
  auto count = static_cast<std::uint32_t>(passes);
  if (count == 0) return;
  asm volatile("1:\n\tdecl %0\n\tjnz 1b" : "+r"(count));
}

pc::TimeOfDay Machine::TimeOfDayNow() const {
  Registers r{.ax = Ax(dos_call::kGetTime)};
  DosService(r);
  return {static_cast<std::uint8_t>(r.cx >> 8), static_cast<std::uint8_t>(r.cx & 0xFF),
          static_cast<std::uint8_t>(r.dx >> 8), static_cast<std::uint8_t>(r.dx & 0xFF)};
}

void Machine::WriteStandardOutput(std::string_view text) { WriteHandle(kStandardOutput, text); }

void Machine::Halt(int exitCode) { Terminate(exitCode); }

void Machine::Misuse(const char* what) {
  WriteHandle(kStandardError, "internal error: ");
  WriteHandle(kStandardError, what);
  WriteHandle(kStandardError, "\r\n");
  Terminate(kMisuseExitCode);
}

}  // namespace dos
