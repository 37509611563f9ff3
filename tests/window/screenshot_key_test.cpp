// Ctrl+F5 through the whole window session, on SDL's dummy display: the screenshot holds the
// frame the window shows, with its colours converted as every front end converts them, and the
// show's keyboard never hears of the F5 (port 60h still holds the Ctrl, the key buffer is empty).
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "frontends/window/window_presenter.h"
#include "frontends/window/window_session.h"
#include "pc/machine.h"
#include "host/memory_files.h"

namespace window {
namespace {

SDL_Event Key(Uint32 type, SDL_Scancode code, Uint16 mod) {
  SDL_Event e{};
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  return e;
}

// A level from its 8-bit form as a viewer sees it: (v * 255 + 31) / 63, worked out apart.
std::uint8_t Expected8Bit(int level) { return static_cast<std::uint8_t>((level * 255 + 31) / 63); }

class ScreenshotKey : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("screenshot_key_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
#ifdef _WIN32
    _putenv_s("SDL_VIDEODRIVER", "dummy");
#else
    setenv("SDL_VIDEODRIVER", "dummy", 1);
#endif
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

TEST_F(ScreenshotKey, SavesTheFrameShownAndTheShowNeverSeesTheKey) {
  std::string error;
  auto presenter = WindowPresenter::Open(error);
  ASSERT_TRUE(presenter) << error;
  pc::Machine machine(std::make_shared<host::MemoryFiles>());
  // The session follows the machine's retraces from its start, as in the program.
  auto session = std::make_unique<WindowSession>(*presenter);
  machine.SetObserver(session.get());
  machine.VideoBios({.ax = pc::bios::kSetMode13h});
  for (int offset = 0; offset < pc::kVisibleBytes; ++offset) {
    machine.ScreenWrite(static_cast<std::uint16_t>(offset), static_cast<std::uint8_t>(offset % 251));
  }
  machine.Out(pc::kDacWriteIndexPort, 0);
  for (int i = 0; i < pc::kDacBytes; ++i) machine.Out(pc::kDacDataPort, static_cast<std::uint8_t>(i % 64));
  for (SDL_Event e : {Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL), Key(SDL_KEYDOWN, SDL_SCANCODE_F5, KMOD_LCTRL),
                      Key(SDL_KEYUP, SDL_SCANCODE_F5, KMOD_LCTRL)}) {
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // Up to the next retrace: the frame is shown, then the events are taken; by the show's next
  // look at the keyboard they have all happened.
  machine.In(pc::kInputStatusPort);
  EXPECT_EQ(machine.In(pc::kKeyboardDataPort), pc::scan::kCtrl);
  EXPECT_FALSE(machine.keyboard().KeystrokeWaiting());
  machine.SetObserver(nullptr);
  session.reset();

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, "boh-intro-0001.png")) << image.message;
  EXPECT_EQ(image.width, 320u);
  EXPECT_EQ(image.height, 200u);
  EXPECT_NE(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u) << "not an indexed PNG";
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  int wrong = 0;
  for (int offset = 0; offset < pc::kVisibleBytes; ++offset) {
    const int colour = offset % 251;
    for (int c = 0; c < 3; ++c) wrong += rgb[offset * 3 + c] != Expected8Bit((colour * 3 + c) % 64);
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace window
