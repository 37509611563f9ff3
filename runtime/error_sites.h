// Where each run-time error can be raised, as the segment:offset that "Runtime error NNN at
// SSSS:OOOO." prints. The period program's code sat at fixed addresses once it was linked, so the
// address a failing call printed named that call and nothing else, and it stayed the same from
// run to run and from build to build. The show keeps that: every call of IoCheck and ErrorStop
// passes its own constant from this table, and the address never follows the source's lines,
// its compiler or its build. Each unit of code has a segment of its own (the program's main
// segment first, then the units it uses, in the order they were linked); within a unit the
// offsets grow in the order its calls stand in the code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace intro {

struct CodeAddress {
  std::uint16_t segment;
  std::uint16_t offset;
  friend constexpr bool operator==(const CodeAddress&, const CodeAddress&) = default;
};

// The program: program/closing_screen.cpp.
inline constexpr std::uint16_t kProgramSegment = 0x0000;
inline constexpr CodeAddress kShowClosingScreenHeadline{kProgramSegment, 0x1F5A};
inline constexpr CodeAddress kShowClosingScreenContactLine{kProgramSegment, 0x1F8C};

// The PCX unit: runtime/pcx_display.cpp.
inline constexpr std::uint16_t kPcxDisplaySegment = 0x0211;
inline constexpr CodeAddress kShowPcxGetMem{kPcxDisplaySegment, 0x0049};
inline constexpr CodeAddress kReadPcxFileOpen{kPcxDisplaySegment, 0x00A4};
inline constexpr CodeAddress kReadPcxFileRead{kPcxDisplaySegment, 0x00C9};
inline constexpr CodeAddress kReadPcxFileClose{kPcxDisplaySegment, 0x00D6};

// The palette unit: runtime/pcx_palette.cpp.
inline constexpr std::uint16_t kPcxPaletteSegment = 0x0262;
inline constexpr CodeAddress kLoadPcxPaletteOpen{kPcxPaletteSegment, 0x0047};
inline constexpr CodeAddress kLoadPcxPaletteSize{kPcxPaletteSegment, 0x0056};
inline constexpr CodeAddress kLoadPcxPaletteSeek{kPcxPaletteSegment, 0x0077};
inline constexpr CodeAddress kLoadPcxPaletteRead{kPcxPaletteSegment, 0x008C};
inline constexpr CodeAddress kLoadPcxPaletteClose{kPcxPaletteSegment, 0x0099};

// Every site above, in the order above.
// A table laid out as it reads, which the formatter keeps.
// clang-format off
inline constexpr CodeAddress kErrorSites[] = {
    kShowClosingScreenHeadline, kShowClosingScreenContactLine,
    kShowPcxGetMem, kReadPcxFileOpen, kReadPcxFileRead, kReadPcxFileClose,
    kLoadPcxPaletteOpen, kLoadPcxPaletteSize, kLoadPcxPaletteSeek, kLoadPcxPaletteRead, kLoadPcxPaletteClose,
};
// clang-format on

// No two sites share an address, and a unit's offsets grow down the table.
constexpr bool ErrorSitesAreInOrder() {
  constexpr std::size_t count = sizeof kErrorSites / sizeof kErrorSites[0];
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      if (kErrorSites[i] == kErrorSites[j]) return false;
      if (kErrorSites[i].segment == kErrorSites[j].segment && kErrorSites[i].offset > kErrorSites[j].offset) {
        return false;
      }
    }
  }
  return true;
}
static_assert(ErrorSitesAreInOrder(), "each error site has an address of its own, in its unit's order");

}  // namespace intro
