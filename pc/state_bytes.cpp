/*
 * Reads a saved state front to back through one position that only moves forward. Each read first
 * asks Take whether enough bytes are left, then advances the position itself. The first fault
 * sticks: Fail records it and moves to the end, after which numbers read as 0 and blocks are
 * zero-filled, so callers can read a whole record and test ok() once.
 */
#include "pc/state_bytes.h"

#include <algorithm>
#include <cstring>

namespace pc {

bool StateReader::Take(std::size_t count, const char* what) {
  if (!ok()) return false;
  if (count > left()) {
    Fail(std::string("the state ends inside ") + what);
    return false;
  }
  return true;
}

std::uint64_t StateReader::Number(int bytes, std::uint64_t lowest, std::uint64_t highest, const char* what) {
  if (!Take(static_cast<std::size_t>(bytes), what)) return 0;
  std::uint64_t value = 0;
  // Lowest byte first: 34h 12h gives 1234h. The cast comes before the shift because a byte
  // promoted to int could not be shifted by 32 or more.
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in_[at_++]) << (8 * i);
  if (value < lowest || value > highest) {
    Fail(std::string(what) + " is out of range (" + std::to_string(value) + ")");
    return 0;
  }
  return value;
}

std::int64_t StateReader::Signed(int bytes, std::int64_t lowest, std::int64_t highest, const char* what) {
  if (!Take(static_cast<std::size_t>(bytes), what)) return 0;
  std::uint64_t raw = 0;
  for (int i = 0; i < bytes; ++i) raw |= static_cast<std::uint64_t>(in_[at_++]) << (8 * i);
  // Sign-extended from the field's width.
  const int unused = 64 - 8 * bytes;
  // For two bytes FEh FFh, raw is FFFEh and unused is 48: shifting up puts the sign bit on top,
  // and the arithmetic shift back gives -2.
  const auto value = unused == 0 ? static_cast<std::int64_t>(raw) : static_cast<std::int64_t>(raw << unused) >> unused;
  if (value < lowest || value > highest) {
    Fail(std::string(what) + " is out of range (" + std::to_string(value) + ")");
    return 0;
  }
  return value;
}

void StateReader::Bytes(std::span<std::uint8_t> into, const char* what) {
  if (!Take(into.size(), what)) {
    std::fill(into.begin(), into.end(), std::uint8_t{0});
    return;
  }
  std::memcpy(into.data(), in_.data() + at_, into.size());
  at_ += into.size();
}

void StateReader::Zeros(std::size_t count, const char* what) {
  if (!Take(count, what)) return;
  const auto* first = in_.data() + at_;
  at_ += count;
  if (std::any_of(first, first + count, [](std::uint8_t b) { return b != 0; })) {
    Fail(std::string(what) + " is not in use and holds other bytes than 0");
  }
}

// Later faults do not replace the first. The text must not be empty, since ok() tests just that.
void StateReader::Fail(std::string fault) {
  if (ok()) fault_ = std::move(fault);
  at_ = in_.size();
}

}  // namespace pc
