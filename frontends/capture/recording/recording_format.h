// The recording formats, chosen by the file's extension, and what each needs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace recording {

enum class RecordingFormat {
  kMkv,   // FFV1, lossless RGB: the archive copy
  kMp4,   // H.264 for sharing, large enough that chroma subsampling cannot smear a pixel
  kGif,   // one exact palette per frame, at most 50 frames a second
  kApng,  // lossless RGB, every refresh
};

struct FrameSize {
  int width = 0;
  int height = 0;
};

std::optional<RecordingFormat> FormatForFile(const std::filesystem::path& file);
FrameSize DefaultSize(RecordingFormat format);

// Browsers slow down GIF delays under 2 cs, so a GIF shows at most 50 frames a second.
inline constexpr int kGifMostFramesPerSecond = 50;
// H.264 in 4:2:0 wants even sides.
bool NeedsEvenSize(RecordingFormat format);

// The line that refuses `size` for `format` when it is beyond what the format is worth making:
// each format has a largest number of pixels a frame may hold, set by the memory and the time
// a recording takes (see recording_format.cpp).
std::optional<std::string> SizeBeyondLimit(RecordingFormat format, FrameSize size);

}  // namespace recording
