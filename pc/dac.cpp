/*
 * Keeps the colour table as one flat byte array in which entry n starts at byte 3n, and reaches it
 * both through port-style accesses and through whole-block loads. Port writes and port reads each
 * have their own index and component, so a read sequence does not disturb a write sequence. Every
 * path that stores levels also raises the generation count, while reads leave it alone. The
 * constructor loads the default palette, so the table holds colours before the first port access.
 */
#include "pc/dac.h"

#include <algorithm>

namespace pc {

Dac::Dac() { LoadDefaultPalette(); }

// Restarting at red abandons a half-written triple; components already stored stay in the table.
void Dac::SetWriteIndex(std::uint8_t index) {
  writeIndex_ = index;
  writeComponent_ = 0;
}

void Dac::SetReadIndex(std::uint8_t index) {
  readIndex_ = index;
  readComponent_ = 0;
}

void Dac::WriteData(std::uint8_t value) {
  levels_[writeIndex_ * 3 + writeComponent_] = value & kDacLevelMask;
  // Counts once per component, even if the stored level is the same as before.
  ++generation_;
  if (++writeComponent_ == 3) {
    writeComponent_ = 0;
    ++writeIndex_;  // wraps from 255 to 0 as an 8-bit register does
  }
}

std::uint8_t Dac::ReadData() {
  const std::uint8_t value = levels_[readIndex_ * 3 + readComponent_];
  if (++readComponent_ == 3) {
    readComponent_ = 0;
    ++readIndex_;
  }
  return value;
}

void Dac::SetBlock(int first, int count, const std::uint8_t* triples) {
  for (int i = 0; i < count * 3; ++i) {
    // The modulo wraps a block that runs past the last entry: first 255 with count 2 fills bytes
    // 765 to 767, then 0 to 2.
    levels_[(first * 3 + i) % kDacBytes] = triples[i] & kDacLevelMask;
  }
  ++generation_;
}

// The mode-13h power-on colours: the 16 EGA colours, a grey ramp, and a colour wheel. Nothing in
// the show depends on them; they are here so that the first frames look like a real card's.
void Dac::LoadDefaultPalette() {
  static constexpr std::uint8_t kEga[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c) levels_[i * 3 + c] = kEga[i][c];
  }
  for (int i = 16; i < 32; ++i) {
    // Integer steps from 0 to 63: entry 16 gives 0, entry 17 gives 4, entry 31 gives 63.
    const auto grey = static_cast<std::uint8_t>((i - 16) * 63 / 15);
    for (int c = 0; c < 3; ++c) levels_[i * 3 + c] = grey;
  }
  for (int i = 32; i < kDacEntries; ++i) {
    const int hue = (i - 32) % 24;
    // Each third of the wheel has eight steps of 9 levels. Hue 3 has ramp 27, giving red 36, green
    // 27, blue 0.
    const int ramp = hue % 8 * 63 / 7;
    const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(hue < 8    ? 63 - ramp
                                                           : hue < 16 ? 0
                                                                      : ramp),
                                 static_cast<std::uint8_t>(hue < 8    ? ramp
                                                           : hue < 16 ? 63 - ramp
                                                                      : 0),
                                 static_cast<std::uint8_t>(hue < 8    ? 0
                                                           : hue < 16 ? ramp
                                                                      : 63 - ramp)};
    // Full, two thirds, then one third: a level of 63 becomes 63, 42 or 21. The pattern repeats
    // every 72 entries.
    const int dim = (i - 32) / 24 % 3;  // three intensities
    for (int c = 0; c < 3; ++c) levels_[i * 3 + c] = static_cast<std::uint8_t>(rgb[c] * (3 - dim) / 3);
  }
  // Must follow the wheel loop, which has just filled these entries too.
  for (int i = 248; i < kDacEntries; ++i) {  // the card leaves its last eight entries black
    for (int c = 0; c < 3; ++c) levels_[i * 3 + c] = 0;
  }
  writeComponent_ = readComponent_ = 0;
  ++generation_;
}

template <typename Io, typename Self>
void Dac::Fields(Io& io, Self& dac) {
  io.Block(dac.levels_, "the DAC's table");
  // A level above 63 would overflow LevelTo8Bit: 64 gives 259, which is cut to 3.
  io.Check(
      std::all_of(dac.levels_.begin(), dac.levels_.end(), [](std::uint8_t level) { return level <= kDacLevelMask; }),
      [] { return std::string("a DAC level is out of range"); });
  io.Field(dac.writeIndex_, 1, "the DAC's write index");
  // A component of 3 would step past the wrap test in WriteData and, at index 255, address byte
  // 768, just outside the table.
  io.Field(dac.writeComponent_, 1, "the DAC's write component", 0, 2);
  io.Field(dac.readIndex_, 1, "the DAC's read index");
  io.Field(dac.readComponent_, 1, "the DAC's read component", 0, 2);
  io.Field(dac.generation_, 8, "the DAC's generation");
}

template void Dac::Fields(FieldsOut&, const Dac&);
template void Dac::Fields(FieldsIn&, Dac&);
template void Dac::Fields(FieldsLayout&, const Dac&);

}  // namespace pc
