// The closing screen in 80x25 text mode: a dark grey remark and the white-on-blue contact block.
#pragma once

#include <string_view>

namespace intro {

inline constexpr std::string_view ClosingHeadline = "       Hmm.. We need swapper!       ";

// Ends the program with exit code 0.
[[noreturn]] void ShowClosingScreen();

}  // namespace intro
