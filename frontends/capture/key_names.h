// Key names of the capture command line and their set-1 make codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace capture {

// "esc", "enter", "space", "a"-"z", "0"-"9", "up", "down", "left", "right", "f1"-"f10", or a
// make code in hex ("0x01").
std::optional<std::uint8_t> MakeCodeForKeyName(std::string_view name);

}  // namespace capture
