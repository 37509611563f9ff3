// Recordings decoded as a viewer's player decodes them: by the ffmpeg program, into RGB frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

using RgbFrame = std::vector<std::uint8_t>;  // RGB, row by row

// What `command` writes to its standard output.
inline std::string CommandOutput(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  std::string text;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
  return text;
}

// Every frame of `file` as `width` x `height` RGB, as ffmpeg decodes it (none dropped or doubled).
inline std::vector<RgbFrame> DecodedFrames(const std::filesystem::path& file, int width, int height,
                                           const std::string& select = "") {
  const std::string filter = select.empty() ? "" : " -vf \"select='" + select + "'\"";
  const std::string bytes = CommandOutput("ffmpeg -v error -i '" + file.string() + "'" + filter +
                                          " -fps_mode passthrough -f rawvideo -pix_fmt rgb24 -");
  const std::size_t size = static_cast<std::size_t>(width) * height * 3;
  std::vector<RgbFrame> frames;
  for (std::size_t at = 0; at + size <= bytes.size(); at += size)
    frames.emplace_back(bytes.begin() + at, bytes.begin() + at + size);
  EXPECT_EQ(bytes.size() % size, 0u);
  return frames;
}

}  // namespace testing_support
