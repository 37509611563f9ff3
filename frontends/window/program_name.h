// The window program's name, as its messages and screenshot files carry it.
#pragma once

namespace window {

inline constexpr const char* kProgramName = "boh-intro";

}  // namespace window
