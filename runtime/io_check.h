// The system's one error path. Every file operation and every console line leaves its result in
// ioResult; IoCheck, called right after, stops the program with the run-time error report when
// that result is not 0.
#pragma once

#include <cstdint>

#include "runtime/error_sites.h"

namespace intro {

// Run-time error codes of the system's own.
inline constexpr std::uint16_t kShortRead = 100;
// A device's trouble, DOS's critical errors 19-31, comes out as 150-162 (152 drive not ready,
// 156 seek error, 161 read fault, 162 hardware failure).
inline constexpr std::uint16_t kFirstCriticalRuntimeError = 150;
inline constexpr std::uint16_t kHeapExhausted = 203;

// `where` is the call's own address from the error-site table (runtime/error_sites.h).
void IoCheck(CodeAddress where);

// Writes "Runtime error NNN at SSSS:OOOO." (`where` as SSSS:OOOO) and CR LF to standard output
// and ends the program with `code` as its exit code. Nothing is restored first.
[[noreturn]] void ErrorStop(std::uint16_t code, CodeAddress where);

}  // namespace intro
