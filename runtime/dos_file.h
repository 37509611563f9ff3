// Untyped files as the period run-time library offers them: each call leaves its result in
// ioResult for the IoCheck that follows it.
#pragma once

#include <cstdint>
#include <string_view>

#include "show_state/show_machine.h"

namespace intro {

struct File {
  std::uint16_t handle = 0;
  bool open = false;
};

// Opens an existing file for reading; records are single bytes.
void Reset(File& f, std::string_view name);
// Reads up to `count` bytes. With `got`, a short read is no failure; without it, it is error 100.
void BlockRead(File& f, MemoryAddress into, std::uint32_t count, std::uint32_t* got = nullptr);
std::int32_t FileSize(File& f);
void Seek(File& f, std::int32_t position);
void Close(File& f);

// The run-time error a DOS error code stands for: the same number, except that a device's
// trouble (DOS's critical errors 19-31) becomes 150-162.
std::uint16_t RuntimeErrorFor(std::uint16_t dosError);

}  // namespace intro
