#include "frontends/capture/recording/recording_format.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace recording {

// The extension in any case: A.MKV is a Matroska file as a.mkv is.
std::optional<RecordingFormat> FormatForFile(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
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

namespace {

// Measured on the opening's first 0.87 s with every refresh, on 15 threads: the largest frames
// that record at no worse than about five times slower than the show and in at most about
// 1.5 GB. Above them it only gets worse: a .mkv of 8192x8192 took 28 times the show's time and
// 2.7 GB (and FFV1's twelve slices hold no more than about 8192x7280), an .mp4 of 8192x4320
// (H.264's largest, level 6.2) 10 times and 4.1 GB, a .gif of 8192x8192 19 times, a .apng of
// 8192x8192 more than 130 times.
FrameSize Largest(RecordingFormat format) {
  switch (format) {
    case RecordingFormat::kMkv:
      return {3840, 2400};  // 4.3 times the show's time, 1.5 GB
    case RecordingFormat::kMp4:
      return {4096, 2304};  // 3 times, 1.2 GB; level 6.0 at 70 Hz
    case RecordingFormat::kGif:
      return {4096, 4096};  // 4.5 times, 0.1 GB
    case RecordingFormat::kApng:
      return {1920, 1200};  // 4.5 times, 0.07 GB
  }
  return {};
}

std::int64_t Pixels(FrameSize size) { return static_cast<std::int64_t>(size.width) * size.height; }

std::string AsText(FrameSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

}  // namespace

std::optional<std::string> SizeBeyondLimit(RecordingFormat format, FrameSize size) {
  const FrameSize largest = Largest(format);
  if (Pixels(size) <= Pixels(largest)) return std::nullopt;
  const std::string extension = format == RecordingFormat::kMkv   ? ".mkv"
                                : format == RecordingFormat::kMp4 ? ".mp4"
                                : format == RecordingFormat::kGif ? ".gif"
                                                                  : ".apng";
  return "a " + extension + " recording holds at most " + std::to_string(Pixels(largest)) + " pixels a frame (" +
         AsText(largest) + "), not " + AsText(size);
}

}  // namespace recording
