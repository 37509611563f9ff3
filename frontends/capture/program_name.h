// The capture program's name, as its messages, its usage line and its version carry it.
#pragma once

namespace capture {

inline constexpr const char* kProgramName = "boh-intro-capture";

}  // namespace capture
