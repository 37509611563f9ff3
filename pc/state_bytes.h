// What the machine and the show hold, written out as bytes and read back: the frame of a saved
// state. Numbers are little-endian at a fixed width on every processor, so a state written on one
// build reads on any other; blocks of bytes go as they are.
//
// A reader never reads past its bytes and checks every number against the range its field can
// hold: the first fault ends the reading (every later read gives 0) and is kept, in words, for
// the one line the host logs. The devices' Load functions read into themselves only what has
// passed, so a caller that loads into a fresh object and keeps it only when ok() is safe.
#pragma once

#include <concepts>
#include <cstddef>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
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

// One list of a record's fields for both ways. A record names its fields once, in order, in a
// function template over `Io` that takes the record as `Self&` (const when written): FieldsOut
// writes each field, FieldsIn reads each and checks it against its range, FieldsLayout notes each
// one's name, place and width (the layout table). Numbers go at `bytes` bytes, little-endian;
// enumerations as their numbers; a field with no bounds given may hold any value of its width.
namespace detail {
template <typename T>
using Wide = std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>;
template <typename T>
using Underlying = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
template <typename T>
constexpr Wide<T> Lowest(int bytes) {
  if constexpr (std::is_signed_v<T>) return bytes >= 8 ? INT64_MIN : -(std::int64_t{1} << (8 * bytes - 1));
  return 0;
}
template <typename T>
constexpr Wide<T> Highest(int bytes) {
  if constexpr (std::is_signed_v<T>) return bytes >= 8 ? INT64_MAX : (std::int64_t{1} << (8 * bytes - 1)) - 1;
  return bytes >= 8 ? UINT64_MAX : (std::uint64_t{1} << (8 * bytes)) - 1;
}
}  // namespace detail

class FieldsOut {
 public:
  explicit FieldsOut(StateWriter& out) : out_(out) {}
  template <typename T, typename U = detail::Underlying<T>>
  void Field(const T& v, int bytes, const char*, detail::Wide<U> = 0, detail::Wide<U> = 0) {
    out_.Number(static_cast<std::uint64_t>(static_cast<U>(v)), bytes);
  }
  void Flag(const bool& v, const char*) { out_.Flag(v); }
  void Block(std::span<const std::uint8_t> block, const char*) { out_.Bytes(block); }
  void Zeros(std::size_t count, const char*) { out_.bytes().resize(out_.bytes().size() + count, 0); }
  // What the fields read so far must hold together; nothing to check while writing.
  template <typename Why>
  void Check(bool, Why&&) {}
  // The part of the state the fields that follow belong to (for the layout).
  void Part(const char*) {}

 private:
  StateWriter& out_;
};

class FieldsIn {
 public:
  explicit FieldsIn(StateReader& in) : in_(in) {}
  template <typename T, typename U = detail::Underlying<T>>
  void Field(T& v, int bytes, const char* what) {
    Field(v, bytes, what, detail::Lowest<U>(bytes), detail::Highest<U>(bytes));
  }
  template <typename T, typename U = detail::Underlying<T>>
  void Field(T& v, int bytes, const char* what, detail::Wide<U> lowest, detail::Wide<U> highest) {
    if constexpr (std::is_signed_v<U>) {
      v = static_cast<T>(static_cast<U>(in_.Signed(bytes, lowest, highest, what)));
    } else {
      v = static_cast<T>(static_cast<U>(in_.Number(bytes, lowest, highest, what)));
    }
  }
  void Flag(bool& v, const char* what) { v = in_.Flag(what); }
  void Block(std::span<std::uint8_t> block, const char* what) { in_.Bytes(block, what); }
  void Zeros(std::size_t count, const char* what) { in_.Zeros(count, what); }
  // Fails with why() where `holds` does not, once every field before has passed.
  template <typename Why>
  void Check(bool holds, Why&& why) {
    if (in_.ok() && !holds) in_.Fail(why());
  }
  void Part(const char*) {}
  StateReader& reader() { return in_; }

 private:
  StateReader& in_;
};

// Notes where each field stands, as a record lists it: a state's layout, by the fields' names.
// Fields of one name that follow each other (a table's entries, a point's coordinates) are one
// entry; each entry belongs to the part named last.
class FieldsLayout {
 public:
  struct Entry {
    std::string part;
    std::string what;
    std::size_t at = 0;
    std::size_t bytes = 0;
  };
  void Part(std::string name) { part_ = std::move(name); }
  template <typename T, typename U = detail::Underlying<T>>
  void Field(const T&, int bytes, const char* what, detail::Wide<U> = 0, detail::Wide<U> = 0) {
    Note(what, static_cast<std::size_t>(bytes));
  }
  void Flag(const bool&, const char* what) { Note(what, 1); }
  void Block(std::span<const std::uint8_t> block, const char* what) { Note(what, block.size()); }
  void Zeros(std::size_t count, const char* what) { Note(what, count); }
  template <typename Why>
  void Check(bool, Why&&) {}

  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t bytes() const { return at_; }
  // The first entry of that name, or null.
  const Entry* Find(std::string_view what) const {
    for (const Entry& entry : entries_) {
      if (entry.what == what) return &entry;
    }
    return nullptr;
  }

 private:
  void Note(const char* what, std::size_t bytes) {
    if (entries_.empty() || entries_.back().what != what || entries_.back().part != part_) {
      entries_.push_back({part_, what, at_, 0});
    }
    entries_.back().bytes += bytes;
    at_ += bytes;
  }

  std::string part_;
  std::vector<Entry> entries_;
  std::size_t at_ = 0;
};

// The bytes of an array of plain records of bytes (text cells), as a block.
template <typename Cell, std::size_t N>
std::span<const std::uint8_t> BytesOf(const std::array<Cell, N>& cells) {
  static_assert(std::is_trivially_copyable_v<Cell> && alignof(Cell) == 1);
  return {reinterpret_cast<const std::uint8_t*>(cells.data()), sizeof(Cell) * N};
}
template <typename Cell, std::size_t N>
std::span<std::uint8_t> BytesOf(std::array<Cell, N>& cells) {
  static_assert(std::is_trivially_copyable_v<Cell> && alignof(Cell) == 1);
  return {reinterpret_cast<std::uint8_t*>(cells.data()), sizeof(Cell) * N};
}

}  // namespace pc
