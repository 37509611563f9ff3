// The files a capture run writes: the dumps at chosen waits and the files left at the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "show_state/show_state.h"
#include "frontends/capture/recording/output_file.h"
#include "pc/machine.h"

namespace capture {

// The files every run leaves in the output folder, and the four of each dump.
inline constexpr const char* kEndFileNames[] = {"screen.bin", "screen.txt", "stdout.txt"};
inline constexpr const char* kDumpExtensions[] = {"fb", "dac", "png", "json"};

// "wait-000446.fb": the dump file of `wait` with `extension`.
std::string DumpName(std::uint64_t wait, const char* extension);

// wait-NNNNNN.fb, .dac, .png and .json for the moment wait `wait` returns; throws WriteFailure.
void WriteDump(const pc::Machine& machine, const intro::ShowState& state, std::uint64_t wait,
               const std::filesystem::path& dir);

// The show's state as the JSON dump holds it, with the display refresh whose retrace the wait
// saw (the recording's frame for that wait) when given.
std::string ShowStateAsJson(const intro::ShowState& state, std::uint64_t wait,
                            std::optional<std::int64_t> refresh = std::nullopt);

// screen.bin, screen.txt and stdout.txt: each is tried, and those that failed are returned.
std::vector<WriteFailure> WriteEndFiles(const pc::Machine& machine, const std::filesystem::path& dir);

}  // namespace capture
