// Ctrl+F5 and Ctrl+F6 through the whole window session, on SDL's dummy display: the screenshot
// holds the frame the window shows, in any look, with its colours converted as every front end
// converts them; Ctrl+F6 steps the look and writes it down in the settings file; and the show's
// keyboard never hears of either F key (port 60h still holds the Ctrl, the key buffer is empty).
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "frontends/window/look_choice.h"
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
    presenter_.reset();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  // Opens the window in `look`, shows a frame of every colour and plays `keys` (each with the Ctrl
  // held) through the session up to the next retrace; the show never hears of the F key.
  void PlayCtrlKeys(frontend::Look look, const std::vector<SDL_Scancode>& keys) {
    std::string error;
    presenter_ = WindowPresenter::Open(look, error);
    ASSERT_TRUE(presenter_) << error;
    pc::Machine machine(std::make_shared<host::MemoryFiles>());
    // The session follows the machine's retraces from its start, as in the program.
    auto session = std::make_unique<WindowSession>(*presenter_, looks_);
    machine.SetObserver(session.get());
    machine.VideoBios({.ax = pc::bios::kSetMode13h});
    for (int offset = 0; offset < pc::kVisibleBytes; ++offset) {
      machine.ScreenWrite(static_cast<std::uint16_t>(offset), static_cast<std::uint8_t>(offset % 251));
    }
    machine.Out(pc::kDacWriteIndexPort, 0);
    for (int i = 0; i < pc::kDacBytes; ++i) machine.Out(pc::kDacDataPort, static_cast<std::uint8_t>(i % 64));
    std::vector<SDL_Event> events = {Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL)};
    for (const SDL_Scancode key : keys) {
      events.push_back(Key(SDL_KEYDOWN, key, KMOD_LCTRL));
      events.push_back(Key(SDL_KEYUP, key, KMOD_LCTRL));
    }
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1);
    // Up to the next retrace: the frame is shown, then the events are taken; by the show's next
    // look at the keyboard they have all happened.
    machine.In(pc::kInputStatusPort);
    EXPECT_EQ(machine.In(pc::kKeyboardDataPort), pc::scan::kCtrl);
    EXPECT_FALSE(machine.keyboard().KeystrokeWaiting());
    machine.SetObserver(nullptr);
  }

  std::filesystem::path folder_;
  std::filesystem::path previous_;
  LookMemory looks_{host::SettingsFile(std::filesystem::temp_directory_path() /
                                       ("screenshot_key_" + std::to_string(getpid())) / "config" / "settings")};
  std::unique_ptr<WindowPresenter> presenter_;
};

// Each press of Ctrl+F6 is the next look, drawn at once and remembered.
TEST_F(ScreenshotKey, CtrlF6StepsTheLookAndRemembersIt) {
  PlayCtrlKeys(frontend::Look::kSharp, {SDL_SCANCODE_F6, SDL_SCANCODE_F6});
  EXPECT_EQ(presenter_->GetLook(), frontend::Look::kPixels);
  EXPECT_EQ(looks_.Remembered(), "pixels");
}

// In the vga look too, the shot is the screen's 320x200 with its exact colours.
TEST_F(ScreenshotKey, SavesTheFrameShownAndTheShowNeverSeesTheKey) {
  PlayCtrlKeys(frontend::Look::kVga, {SDL_SCANCODE_F5});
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
