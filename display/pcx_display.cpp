#include "display/pcx_display.h"

#include "display/dos_file.h"
#include "display/hardware.h"
#include "display/io_check.h"
#include "display/random.h"

namespace intro {

namespace {

constexpr std::size_t kMaxNameLength = 255;
constexpr std::uint8_t kRunMarker = 0xC0;
constexpr std::uint8_t kRunCountMask = 0x3F;
constexpr std::uint32_t kOddWidthPadding = 2;

struct PcxWindow {
  std::uint16_t xMin, yMin, xMax, yMax;
};

PcxWindow ReadWindow(const PcxBuffer& buffer) {
  return {buffer.WordAt(4), buffer.WordAt(6), buffer.WordAt(8), buffer.WordAt(10)};
}

}  // namespace

void ShowPcx(const std::string& name) {
  const std::string fileName = name.substr(0, kMaxNameLength);
  SeedFromTimeOfDay();
  PcxBuffer buffer{BoundMachine().heap().GetMem(kPcxBufferSize)};
  if (buffer.bytes == nullptr) ErrorStop(kHeapExhausted);
  ReadPcxFile(fileName, buffer);
  DecodePcx(0, 0, buffer);
  BoundMachine().heap().FreeMem(buffer.bytes);
}

void ReadPcxFile(const std::string& name, PcxBuffer& buffer) {
  File f;
  Reset(f, name);
  IoCheck();
  std::uint32_t bytesRead = 0;  // a shorter file is no failure
  BlockRead(f, buffer.bytes, kPcxReadLimit, &bytesRead);
  IoCheck();
  Close(f);
  IoCheck();
}

void DecodePcx(std::int16_t x0, std::int16_t y0, const PcxBuffer& buffer) {
  const PcxWindow window = ReadWindow(buffer);
  const auto width = static_cast<std::uint16_t>(window.xMax - window.xMin + 1);
  const auto height = static_cast<std::int16_t>(window.yMax - window.yMin + 1);
  std::uint32_t source = kPcxHeaderSize;
  auto rowStart = static_cast<std::uint16_t>(kScreenWidth * y0 + x0);
  for (std::int16_t row = 0; row < height; ++row) {
    std::uint16_t destination = rowStart;
    DecodePcxRow(width, buffer, source, destination);
    rowStart = static_cast<std::uint16_t>(rowStart + kScreenWidth);
  }
}

// The row is counted in pixels rather than by comparing 16-bit offsets, so a row that crosses
// the end of the screen window wraps with every other offset instead of ending early.
void DecodePcxRow(std::uint16_t width, const PcxBuffer& buffer, std::uint32_t& source,
                  std::uint16_t& destination) {
  std::uint32_t written = 0;
  while (written < width) {
    if (source >= kPcxBufferSize) {  // past the buffer every byte reads 0: one pixel of 0 each
      ScreenFill(destination, width - written, 0);
      destination = static_cast<std::uint16_t>(destination + (width - written));
      written = width;
      break;
    }
    const std::uint8_t b = buffer.At(source++);
    if (b >= kRunMarker) {
      const std::uint8_t count = b & kRunCountMask;
      const std::uint8_t value = buffer.At(source++);
      ScreenFill(destination, count, value);  // written whole, even past the row end
      destination = static_cast<std::uint16_t>(destination + count);
      written += count;
    } else {
      ScreenPoke(destination, b);
      destination = static_cast<std::uint16_t>(destination + 1);
      ++written;
    }
  }
  if (width % 2 != 0) source += kOddWidthPadding;
}

}  // namespace intro
