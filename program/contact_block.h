// The closing screen's contact block: five text-mode lines of 54 characters in code page 437.
// Column 1 is a space. Columns 2 to 24 hold one row of the group's name, BOH, drawn in block
// letters from the lower half block (0xDC), the full block (0xDB), the upper half block (0xDF)
// and spaces, so that the five rows stacked give letters ten half-cells tall. Line 1 continues
// with spaces up to column 29 and the heading from column 30; lines 2 to 5 continue with spaces
// up to column 31 and one line of the postal address each from column 32. Every line is filled
// with spaces up to column 54.
#pragma once

#include <array>
#include <string_view>

namespace intro {

// The banner rows stand in literals of their own, so that no character after a block byte can
// be read as part of its hex escape.
inline constexpr std::array<std::string_view, 5> ContactBlock = {
    " "
    "\xDB\xDB\xDF\xDF\xDF\xDB\xDC \xDC\xDB\xDF\xDF\xDF\xDB\xDC \xDB\xDB   \xDB\xDB"
    "     CONTACT US AT:           ",
    " "
    "\xDB\xDB  \xDC\xDB\xDF \xDB\xDB   \xDB\xDB \xDB\xDB   \xDB\xDB"
    "       BOH c/o Zorgelbrot     ",
    " "
    "\xDB\xDB\xDF\xDF\xDB\xDC  \xDB\xDB   \xDB\xDB \xDB\xDB\xDB\xDB\xDB\xDB\xDB"
    "       Quappenweg 23          ",
    " "
    "\xDB\xDB   \xDB\xDB \xDB\xDB   \xDB\xDB \xDB\xDB   \xDB\xDB"
    "       KN-3091 Knurpelheim    ",
    " "
    "\xDB\xDB\xDC\xDC\xDC\xDB\xDF \xDF\xDB\xDC\xDC\xDC\xDB\xDF \xDB\xDB   \xDB\xDB"
    "       Flimmerland            ",
};

}  // namespace intro
