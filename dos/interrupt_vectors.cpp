/*
 * Saves three interrupt vectors, points them at the program's own handlers, and later puts the old
 * ones back. The handlers report through two variables, which the small functions at the end read
 * or clear. TakeVectors must run before GiveVectorsBack has anything to restore.
 */
#include "dos/interrupt_vectors.h"

#include "dos/far_memory.h"
#include "dos/interrupt_calls.h"

extern "C" {
// Volatile because these change during interrupts, outside the compiler's view, so each read must
// go to memory.
extern volatile std::uint8_t dos_break_flag;
extern volatile std::uint16_t dos_critical_error;
void dos_break_handler();
void dos_critical_error_handler();
}

namespace dos {

namespace {

constexpr std::uint8_t kCtrlBreakVector = 0x1B;
constexpr std::uint8_t kCtrlCVector = 0x23;
constexpr std::uint8_t kCriticalErrorVector = 0x24;
constexpr std::uint8_t kTaken[] = {kCtrlBreakVector, kCtrlCVector, kCriticalErrorVector};
constexpr int kTakenCount = sizeof kTaken;

struct Vector {
  std::uint16_t offset;
  std::uint16_t segment;
};
// Zero until taken; given back only once taken.
Vector saved[kTakenCount];
bool taken = false;

Vector GetVector(std::uint8_t number) {
  Vector v;
  // DOS answers in ES:BX. The segment is copied out before ES is restored, since compiled code
  // expects ES to equal DS.
  asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %1\n\tpopw %%es"
               : "=b"(v.offset), "=r"(v.segment)
               : "a"(Ax(dos_call::kGetVector, number))
               : "memory");
  return v;
}

// DS:DX is the handler; the handler's segment is given in DS for the call alone.
void SetVector(std::uint8_t number, Vector v) {
  asm volatile("pushw %%ds\n\tmovw %2, %%ds\n\tint $0x21\n\tpopw %%ds"
               :
               : "a"(Ax(dos_call::kSetVector, number)), "d"(v.offset), "r"(v.segment)
               : "memory");
}

// A .COM program's code segment is its data segment.
Vector Handler(void (*code)()) {
  return {static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(code)), DataSegment()};
}

}  // namespace

void TakeVectors() {
  // The old vectors are all saved before the first is replaced.
  for (int i = 0; i < kTakenCount; ++i) saved[i] = GetVector(kTaken[i]);
  taken = true;
  SetVector(kCtrlBreakVector, Handler(dos_break_handler));
  SetVector(kCtrlCVector, Handler(dos_break_handler));
  SetVector(kCriticalErrorVector, Handler(dos_critical_error_handler));
}

void GiveVectorsBack() {
  // Without this check, a call before TakeVectors would write zero addresses into the vectors.
  if (!taken) return;
  for (int i = 0; i < kTakenCount; ++i) SetVector(kTaken[i], saved[i]);
  taken = false;
}

bool BreakNoted() { return dos_break_flag != 0; }
void ClearBreak() { dos_break_flag = 0; }
std::uint16_t LastCriticalError() { return dos_critical_error; }

}  // namespace dos
