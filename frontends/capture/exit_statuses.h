// The capture tool's own exit statuses, beside those of the show it plays.
#pragma once

namespace capture {

// The show still ran after the last wait --until allows, and was stopped there.
inline constexpr int kStoppedExitStatus = 124;
// A file the tool could not write, or the output folder it could not make (sysexits' EX_IOERR).
// No end of the show has this status: it ends with 0, a DOS or run-time error code (2-6, 100,
// 150-162, 203) or 255 after a break, and the tool's own are 1, 2 and 124.
inline constexpr int kWriteFailedExitStatus = 74;

}  // namespace capture
