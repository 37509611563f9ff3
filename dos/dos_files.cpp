/*
 * Turns file operations into DOS calls and reduces each answer to 0 or an error code. Seek and
 * Size share one seek helper, and results pass through ErrorOf, which swaps DOS's general
 * critical-error answer for the code noted by the interrupt 24h handler. No state is kept between
 * calls: the caller holds the handle that Open gave.
 */
#include "dos/dos_files.h"

#include "dos/interrupt_calls.h"
#include "dos/interrupt_vectors.h"
#include "pc/dos_services.h"

namespace dos {

namespace {

// DOS's answer when its critical-error handler failed the call.
constexpr std::uint16_t kFailedOnCriticalError = 83;
constexpr std::size_t kLongestName = 255;

std::uint16_t ErrorOf(const Registers& r) {
  if (!r.carry) return 0;
  return r.ax == kFailedOnCriticalError ? LastCriticalError() : r.ax;
}

std::uint16_t SeekTo(std::uint16_t handle, std::uint8_t from, std::int32_t offset, std::uint32_t* position) {
  // The signed offset travels as two halves, high in CX and low in DX: -2 becomes FFFFh and FFFEh.
  const auto bits = static_cast<std::uint32_t>(offset);
  Registers r{.ax = Ax(dos_call::kSeek, from),
              .bx = handle,
              .cx = static_cast<std::uint16_t>(bits >> 16),
              .dx = static_cast<std::uint16_t>(bits)};
  DosService(r);
  // DX:AX is the new position only if the call succeeded; after a failure AX holds the error code.
  if (position != nullptr) *position = std::uint32_t{r.dx} << 16 | r.ax;
  return ErrorOf(r);
}

constexpr std::uint8_t kFromStart = 0;
constexpr std::uint8_t kFromHere = 1;
constexpr std::uint8_t kFromEnd = 2;

}  // namespace

std::uint16_t FileService::Open(std::string_view name, std::uint16_t& handle) {
  char asciiz[kLongestName + 1];
  std::size_t length = 0;
  // At most 255 characters are copied, which leaves room for the closing zero DOS needs.
  for (; length < name.size() && length < kLongestName; ++length) asciiz[length] = name[length];
  asciiz[length] = 0;
  constexpr std::uint8_t kReadOnly = 0;
  Registers r{.ax = Ax(dos_call::kOpen, kReadOnly)};
  r.dx = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(asciiz));
  DosService(r);
  handle = r.carry ? 0 : r.ax;
  return ErrorOf(r);
}

// DS:DX is the destination: DS is switched to its segment for the call alone.
std::uint16_t FileService::Read(std::uint16_t handle, FarAddress into, std::uint32_t count, std::uint32_t& got) {
  std::uint16_t ax = Ax(dos_call::kRead);
  // After the call sbbw turns the carry flag into 0 or FFFFh; popw before it leaves the flags
  // alone.
  std::uint16_t carry;
  asm volatile("pushw %%ds\n\tmovw %[segment], %%ds\n\tint $0x21\n\tpopw %%ds\n\tsbbw %[carry], %[carry]"
               : "+a"(ax), [carry] "=&S"(carry)
               : "b"(handle), "c"(static_cast<std::uint16_t>(count)), "d"(into.offset), [segment] "D"(into.segment)
               : "cc", "memory");
  Registers r{.ax = ax, .carry = carry != 0};
  // On success AX is the number of bytes read, which can be less than count at the file's end.
  got = r.carry ? 0 : ax;
  return ErrorOf(r);
}

// As the run-time library's FileSize: the end found, and the position put back where it was.
std::uint16_t FileService::Size(std::uint16_t handle, std::uint32_t& size) {
  std::uint32_t here = 0;
  size = 0;
  // For a 1000-byte file read up to 300: here is 300, size becomes 1000, and the last seek returns
  // to 300.
  if (const std::uint16_t error = SeekTo(handle, kFromHere, 0, &here)) return error;
  if (const std::uint16_t error = SeekTo(handle, kFromEnd, 0, &size)) return error;
  return SeekTo(handle, kFromStart, static_cast<std::int32_t>(here), nullptr);
}

std::uint16_t FileService::Seek(std::uint16_t handle, std::int32_t position) {
  return SeekTo(handle, kFromStart, position, nullptr);
}

std::uint16_t FileService::Close(std::uint16_t handle) {
  Registers r{.ax = Ax(dos_call::kClose), .bx = handle};
  DosService(r);
  return ErrorOf(r);
}

}  // namespace dos
