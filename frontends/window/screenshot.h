// Ctrl+F5 in the window: the frame shown, saved as a 320x200 indexed PNG with the colours the
// window showed, under a numbered name in the current folder that no file has yet.
#pragma once

#include <filesystem>
#include <string>

#include "frontends/shared/frame_colours.h"
#include "frontends/shared/monitor_image.h"

namespace window {

// The name of shot `number`: boh-intro-0001.png for 1.
std::string ScreenshotName(int number);

// Saves the frame in `folder` under the first free name; returns that name. Throws
// std::runtime_error when no file can be made or written.
std::string SaveScreenshot(const frontend::IndexedFrame& frame, const frontend::Palette8& palette,
                           const std::filesystem::path& folder = ".");

}  // namespace window
