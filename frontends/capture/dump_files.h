// The files a capture run writes: the dumps at chosen waits and the files left at the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "pc/machine.h"

namespace capture {

// wait-NNNNNN.fb, .dac, .png and .json for the moment wait `wait` returns.
void WriteDump(const pc::Machine& machine, std::uint64_t wait, const std::filesystem::path& dir);

// The show's state as the JSON dump holds it.
std::string ShowStateAsJson(std::uint64_t wait);

// screen.bin, screen.txt and stdout.txt.
void WriteEndFiles(const pc::Machine& machine, const std::filesystem::path& dir);

}  // namespace capture
