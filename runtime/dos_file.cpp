#include "runtime/dos_file.h"

#include "runtime/hardware.h"
#include "runtime/io_check.h"

namespace intro {

namespace {

// A DOS call's result goes into ioResult unless an earlier one is still unchecked there.
void Record(std::uint16_t error) {
  BoundMachine().Spend(pc::nominal::kDosCallCost);
  std::uint16_t& ioResult = State().ioResult;
  if (ioResult == 0) ioResult = RuntimeErrorFor(error);
}

}  // namespace

// The run-time library's own critical-error handler fails the call instead of asking the user
// to abort, retry or ignore, and the trouble becomes a run-time error of its own range.
std::uint16_t RuntimeErrorFor(std::uint16_t dosError) {
  if (dosError < pc::dos_error::kFirstCriticalError || dosError > pc::dos_error::kLastCriticalError) return dosError;
  return static_cast<std::uint16_t>(dosError - pc::dos_error::kFirstCriticalError + kFirstCriticalRuntimeError);
}

void Reset(File& f, std::string_view name) {
  std::uint16_t handle = 0;
  const std::uint16_t error = BoundMachine().files().Open(name, handle);
  f.handle = handle;
  f.open = error == 0;
  Record(error);
}

void BlockRead(File& f, MemoryAddress into, std::uint32_t count, std::uint32_t* got) {
  std::uint32_t delivered = 0;
  std::uint16_t error = BoundMachine().files().Read(f.handle, into, count, delivered);
  if (got != nullptr) *got = delivered;
  if (error == 0 && got == nullptr && delivered < count) error = kShortRead;
  Record(error);
}

std::int32_t FileSize(File& f) {
  std::uint32_t size = 0;
  Record(BoundMachine().files().Size(f.handle, size));
  return static_cast<std::int32_t>(size);
}

void Seek(File& f, std::int32_t position) { Record(BoundMachine().files().Seek(f.handle, position)); }

void Close(File& f) {
  Record(BoundMachine().files().Close(f.handle));
  f.open = false;
}

}  // namespace intro
