/*
 * Brings a picture onto the screen in steps that share one heap block: the file is read into it,
 * the decoder runs over it, and it is freed. A failed allocation or file call ends the program, so
 * no step runs on after one that failed.
 */
#include "runtime/pcx_display.h"

#include "runtime/dos_file.h"
#include "runtime/hardware.h"
#include "runtime/io_check.h"
#include "runtime/random.h"

namespace intro {

namespace {

constexpr std::size_t kMaxNameLength = 255;

// The decoder's view of the card's screen memory.
struct CardScreen {
  void Poke(std::uint16_t offset, std::uint8_t value) { ScreenPoke(offset, value); }
  void Fill(std::uint16_t offset, std::uint32_t count, std::uint8_t value) { ScreenFill(offset, count, value); }
};

}  // namespace

void ShowPcx(std::string_view name) {
  const std::string_view fileName = name.substr(0, kMaxNameLength);
  SeedFromTimeOfDay();
  const MemoryAddress block = BoundMachine().heap().GetMem(kPcxBufferSize);
  if (block == nullptr) ErrorStop(kHeapExhausted, kShowPcxGetMem);
  ReadPcxFile(fileName, block);
  CardScreen screen;
  DecodePcx(screen, 0, 0, PcxBufferAt<MemoryAddress>{block});
  BoundMachine().heap().FreeMem(block);
}

void ReadPcxFile(std::string_view name, MemoryAddress buffer) {
  File f;
  Reset(f, name);
  // Checked before the next file call, as the pending result is cleared here and the site constant
  // tells the report which step stopped.
  IoCheck(kReadPcxFileOpen);
  std::uint32_t bytesRead = 0;  // a shorter file is no failure
  BlockRead(f, buffer, kPcxReadLimit, &bytesRead);
  IoCheck(kReadPcxFileRead);
  Close(f);
  IoCheck(kReadPcxFileClose);
}

void DecodePcx(std::int16_t x0, std::int16_t y0, const PcxBuffer& buffer) {
  CardScreen screen;
  DecodePcx(screen, x0, y0, buffer);
}

}  // namespace intro
