// The programs' names, as their messages, usage lines, versions, settings folders and screenshot
// files carry them: the names their executables are built under (frontends/CMakeLists.txt).
#pragma once

namespace frontend {

inline constexpr const char* kWindowProgramName = "boh-intro";
inline constexpr const char* kCaptureProgramName = "boh-intro-capture";

}  // namespace frontend
