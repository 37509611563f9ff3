#include "pc/dac.h"

#include <algorithm>

namespace pc {

Dac::Dac() { LoadDefaultPalette(); }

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
    const auto grey = static_cast<std::uint8_t>((i - 16) * 63 / 15);
    for (int c = 0; c < 3; ++c) levels_[i * 3 + c] = grey;
  }
  for (int i = 32; i < kDacEntries; ++i) {
    const int hue = (i - 32) % 24;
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
    const int dim = (i - 32) / 24 % 3;  // three intensities
    for (int c = 0; c < 3; ++c) levels_[i * 3 + c] = static_cast<std::uint8_t>(rgb[c] * (3 - dim) / 3);
  }
  for (int i = 248; i < kDacEntries; ++i) {  // the card leaves its last eight entries black
    for (int c = 0; c < 3; ++c) levels_[i * 3 + c] = 0;
  }
  writeComponent_ = readComponent_ = 0;
  ++generation_;
}

void Dac::Save(StateWriter& out) const {
  out.Bytes(levels_);
  out.Number(writeIndex_, 1);
  out.Number(writeComponent_, 1);
  out.Number(readIndex_, 1);
  out.Number(readComponent_, 1);
  out.Number(generation_, 8);
}

void Dac::Load(StateReader& in) {
  std::array<std::uint8_t, kDacBytes> levels{};
  in.Bytes(levels, "the DAC's table");
  const auto writeIndex = static_cast<std::uint8_t>(in.Number(1, 0, 0xFF, "the DAC's write index"));
  const auto writeComponent = static_cast<std::uint8_t>(in.Number(1, 0, 2, "the DAC's write component"));
  const auto readIndex = static_cast<std::uint8_t>(in.Number(1, 0, 0xFF, "the DAC's read index"));
  const auto readComponent = static_cast<std::uint8_t>(in.Number(1, 0, 2, "the DAC's read component"));
  const std::uint64_t generation = in.Number(8, 0, UINT64_MAX, "the DAC's generation");
  if (std::any_of(levels.begin(), levels.end(), [](std::uint8_t level) { return level > kDacLevelMask; })) {
    in.Fail("a DAC level is out of range");
  }
  if (!in.ok()) return;
  levels_ = levels;
  writeIndex_ = writeIndex;
  writeComponent_ = writeComponent;
  readIndex_ = readIndex;
  readComponent_ = readComponent;
  generation_ = generation;
}

}  // namespace pc
