// A length-prefixed string in a slot of 256 bytes: byte 0 holds the length and bytes 1 to 255
// the characters, so s[1] is the first character, as the show's tables index it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace intro {

// Never defined: named only where a table's text is too long, to stop the build with this name.
void AShortStringHoldsAtMost255Characters();

class ShortString {
 public:
  static constexpr std::size_t kCapacity = 255;

  constexpr ShortString() = default;
  // A text that does not fit is a fault in a table and stops the build: the call of a function
  // that is not constexpr cannot be evaluated at compile time.
  consteval ShortString(const char* text) {  // NOLINT: tables are written as plain literals
    const std::string_view view{text};
    if (view.size() > kCapacity) AShortStringHoldsAtMost255Characters();
    slot_[0] = static_cast<char>(view.size());
    for (std::size_t i = 0; i < view.size(); ++i) slot_[i + 1] = view[i];
  }

  constexpr std::uint8_t Length() const { return static_cast<std::uint8_t>(slot_[0]); }
  // Characters from 1 to Length(); index 0 is the length byte.
  constexpr char operator[](std::size_t i) const { return slot_[i]; }
  constexpr std::string_view View() const { return {slot_.data() + 1, Length()}; }

 private:
  std::array<char, kCapacity + 1> slot_{};
};

static_assert(sizeof(ShortString) == 256);

}  // namespace intro
