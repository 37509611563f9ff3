#include "frontends/capture/recording/recording_format.h"

#include <string>

namespace recording {

std::optional<RecordingFormat> FormatForFile(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  if (extension == ".mkv") return RecordingFormat::kMkv;
  if (extension == ".mp4") return RecordingFormat::kMp4;
  if (extension == ".gif") return RecordingFormat::kGif;
  if (extension == ".apng") return RecordingFormat::kApng;
  return std::nullopt;
}

// 1440x1080 is 4:3 and at least four output pixels across and five down for each of the
// screen's, so a 2x2 chroma block never spans more than two of them.
FrameSize DefaultSize(RecordingFormat format) {
  if (format == RecordingFormat::kMp4) return {1440, 1080};
  return {320, 200};
}

bool NeedsEvenSize(RecordingFormat format) { return format == RecordingFormat::kMp4; }

}  // namespace recording
