// What the machine and the show hold, written out as bytes and read back: the frame of a saved
// state. Numbers are little-endian at a fixed width on every processor, so a state written on one
// build reads on any other; blocks of bytes go as they are.
//
// A reader never reads past its bytes and checks every number against the range its field can
// hold: the first fault ends the reading (every later read gives 0) and is kept, in words, for
// the one line the host logs. The devices' Load functions read into themselves only what has
// passed, so a caller that loads into a fresh object and keeps it only when ok() is safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pc {

class StateWriter {
 public:
  void Number(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void Signed(std::int64_t value, int bytes) { Number(static_cast<std::uint64_t>(value), bytes); }
  void Flag(bool value) { Number(value ? 1 : 0, 1); }
  void Bytes(std::span<const std::uint8_t> block) { bytes_.insert(bytes_.end(), block.begin(), block.end()); }
  // `count` more bytes, to be filled in place.
  std::uint8_t* Extend(std::size_t count) {
    bytes_.resize(bytes_.size() + count);
    return bytes_.data() + bytes_.size() - count;
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

class StateReader {
 public:
  explicit StateReader(std::span<const std::uint8_t> in) : in_(in) {}

  // An unsigned number of `bytes` bytes in [lowest, highest].
  std::uint64_t Number(int bytes, std::uint64_t lowest, std::uint64_t highest, const char* what);
  // A two's-complement number of `bytes` bytes in [lowest, highest].
  std::int64_t Signed(int bytes, std::int64_t lowest, std::int64_t highest, const char* what);
  bool Flag(const char* what) { return Number(1, 0, 1, what) != 0; }
  // Any value a field of that width holds.
  std::uint8_t Byte(const char* what) { return static_cast<std::uint8_t>(Number(1, 0, 0xFF, what)); }
  void Bytes(std::span<std::uint8_t> into, const char* what);
  // Passes over `count` bytes that are not read.
  void Skip(std::size_t count, const char* what) {
    if (Take(count, what)) at_ += count;
  }
  // `count` bytes that must all be 0: a part that is not in use.
  void Zeros(std::size_t count, const char* what);

  // The first fault found, in words ("the DAC's write index is out of range").
  void Fail(std::string fault);
  bool ok() const { return fault_.empty(); }
  const std::string& fault() const { return fault_; }
  std::size_t left() const { return in_.size() - at_; }

 private:
  bool Take(std::size_t count, const char* what);

  std::span<const std::uint8_t> in_;
  std::size_t at_ = 0;
  std::string fault_;
};

}  // namespace pc
