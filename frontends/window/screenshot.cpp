/*
 * Tries numbered names from 1 upward until one can be created, writes the picture through that
 * open stream, and returns the name only once the close has succeeded. No counter is kept between
 * calls, so a gap is filled first: with 0001 and 0003 present, the next shot is 0002.
 */
#include "frontends/window/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "frontends/shared/indexed_png.h"
#include "frontends/shared/program_name.h"
#include "host/new_file.h"

namespace window {

namespace {

constexpr int kMostShots = 9999;

}  // namespace

std::string ScreenshotName(int number) {
  char name[64];
  std::snprintf(name, sizeof name, "%s-%04d.png", frontend::kWindowProgramName, number);
  return name;
}

// The file is made exclusively (host::CreateNewFile): a name that another program takes meanwhile is skipped,
// never overwritten.
std::string SaveScreenshot(const frontend::IndexedFrame& frame, const frontend::Palette8& palette,
                           const std::filesystem::path& folder) {
  for (int number = 1; number <= kMostShots; ++number) {
    const std::string name = ScreenshotName(number);
    const std::filesystem::path path = folder / name;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(host::CreateNewFile(path), &std::fclose);
    if (!out) {
      // Only a taken name moves on to the next number; any other error ends the search.
      if (errno == EEXIST) continue;
      throw std::runtime_error("cannot make " + path.string() + ": " + std::strerror(errno));
    }
    try {
      frontend::WriteIndexedPng(out.get(), path.string(), frame.data(), palette);
      // Buffered bytes may fail only at the close, so its result counts; release() prevents a
      // second close.
      if (std::fclose(out.release()) != 0) throw std::runtime_error("cannot write " + path.string());
    } catch (const std::runtime_error&) {
      out.reset();
      std::filesystem::remove(path);  // no half-written picture under a name a viewer trusts
      throw;
    }
    return name;
  }
  throw std::runtime_error("every name up to " + ScreenshotName(kMostShots) + " is taken");
}

}  // namespace window
