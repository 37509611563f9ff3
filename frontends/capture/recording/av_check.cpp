/*
 * Passes non-negative FFmpeg results through unchanged, so a call can be wrapped right where its
 * value is used.
 */
#include "frontends/capture/recording/av_check.h"

extern "C" {
#include <libavutil/error.h>
}

namespace recording {

std::string AvErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

int AvCheck(int result, const std::string& what) {
  if (result < 0) throw RecordingError(what + ": " + AvErrorText(result));
  return result;
}

}  // namespace recording
