// FFmpeg's GIF encoder mixes up a frame whose colours in use repeat (as they do all through a
// fade), so the recorder gives it frames where they do not.
#pragma once

#include "frontends/shared/monitor_image.h"

namespace recording {

// Points every pixel at the first palette entry of its colour, so that no two colours in use
// are the same. The picture is unchanged.
void MergeRepeatedColours(frontend::MonitorImage& image);

}  // namespace recording
