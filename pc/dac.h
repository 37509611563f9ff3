// The VGA's colour table (DAC): 256 entries of 6-bit red, green and blue levels.
//
// Ports: 3C8h (write) sets the write index, 3C7h (write) the read index; 3C9h takes or gives one
// component at a time, red, green, blue, and after the third access of a kind the index of that
// kind moves on to the next entry, wrapping from 255 to 0. Only the low six bits of a written
// component are kept, as on the card.
#pragma once

#include <array>
#include <cstdint>

#include "pc/io_ports.h"
#include "pc/state_bytes.h"

namespace pc {

// A 6-bit level as an 8-bit intensity: 0 -> 0, 63 -> 255, rounded to the nearest step.
constexpr std::uint8_t LevelTo8Bit(std::uint8_t level) { return static_cast<std::uint8_t>((level * 255 + 31) / 63); }

class Dac {
 public:
  Dac();

  void SetWriteIndex(std::uint8_t index);
  void SetReadIndex(std::uint8_t index);
  void WriteData(std::uint8_t value);
  std::uint8_t ReadData();

  // The whole table in port order, entry 0's red first.
  const std::array<std::uint8_t, kDacBytes>& Levels() const { return levels_; }
  // Loads `count` entries from `first` on, as the BIOS block set does.
  void SetBlock(int first, int count, const std::uint8_t* triples);
  void LoadDefaultPalette();
  // Counts every change of the table, so a viewer can tell cheaply whether colours moved.
  std::uint64_t Generation() const { return generation_; }

  // The table, the indices and where each stands in its triple (a saved state), listed once for
  // writing and reading (pc/state_bytes.h); reading checks each field.
  template <typename Io, typename Self>
  static void Fields(Io& io, Self& dac);

 private:
  std::array<std::uint8_t, kDacBytes> levels_{};
  std::uint8_t writeIndex_ = 0;
  std::uint8_t writeComponent_ = 0;
  std::uint8_t readIndex_ = 0;
  std::uint8_t readComponent_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace pc
