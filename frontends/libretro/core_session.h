// The show as a libretro core plays it, one frame per call, with no libretro type in sight: the
// API's side (libretro.cpp) polls the pad and hands the frames on.
//
// Frame k of a show is the display's refresh k: exactly what the monitor showed then, 320x200,
// black while the display is blank. A key reaches the machine at the start of the frame in which
// it was read, at the moment the show stands at after the frame before. Once the program has
// ended, the frames are its closing screen as the VGA card drew it: 720x400 in the VGA font, with
// DOS's prompt after the program's last line and the cursor blinking, on for eight refreshes and
// off for eight; a new press of Start or A plays the show again.
//
// A saved state is the show's start time, its frame and the frames at which its ESC went down or
// up: loading one replays the show there, which takes the emulation's time alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "frontends/core/frame_image.h"
#include "frontends/core/stepped_show.h"
#include "pc/dos.h"
#include "pc/host_files.h"

namespace libretro_core {

// What the player holds in one frame.
struct Controls {
  bool endShow = false;    // Start, A, B or the keyboard's ESC: ESC on the PC's keyboard
  bool playAgain = false;  // Start or A: after the end, a new show
};

// A frame as the core hands it: XRGB8888, `width` pixels a row, no padding.
struct Frame {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

class CoreSession {
 public:
  // The time each show starts at, asked at every start.
  using StartTime = std::function<pc::TimeOfDay()>;

  // `font` may be absent: then the closing screen is black.
  CoreSession(std::shared_ptr<const pc::HostFiles> picture, std::optional<std::vector<std::uint8_t>> font,
              StartTime startTime);

  // One frame: the keys `held` means, then the show to its next refresh, or a frame of the
  // closing screen.
  Frame Run(const Controls& held);
  // The show again from its start, at the time StartTime says now.
  void Restart();

  // The program's end, once it has come (for the frontend's log).
  const std::optional<intro::Outcome>& Ended() const { return show_->outcome(); }
  const std::string& StandardOutput() const { return show_->machine().StandardOutputText(); }

  // Saved states: always kStateBytes long.
  static constexpr std::size_t kMaxKeyChanges = 64;
  static std::size_t StateBytes();
  // False when the state cannot hold this show (more than kMaxKeyChanges ESC changes).
  bool Save(std::span<std::uint8_t> state) const;
  // False, and the session as it was, for bytes that are not a state of this core.
  bool Load(std::span<const std::uint8_t> state);

 private:
  void Start(pc::TimeOfDay startTime);
  // The machine's key events for this frame, from what is held now and what was before, noted
  // for the saved state.
  std::vector<pc::KeyEvent> KeysFor(const Controls& held, const Controls& before);
  Frame ShowFrame(const Controls& held, const Controls& before);
  Frame ClosingFrame();
  // The show has ended during this frame: its closing screen is made.
  void NoteEnd();

  std::shared_ptr<const pc::HostFiles> picture_;
  std::optional<std::vector<std::uint8_t>> font_;
  StartTime startTime_;

  std::unique_ptr<frontend::SteppedShow> show_;
  pc::TimeOfDay shownStart_{};
  std::int64_t frame_ = 0;                // the next frame to hand
  std::optional<std::int64_t> endedAt_;   // the first frame of the closing screen
  std::vector<std::int64_t> keyChanges_;  // frames at which ESC went down, up, down, ...
  bool escDown_ = false;                  // as the machine knows it
  Controls heldBefore_;                   // in the frame before

  frontend::FrameImage image_;  // the refresh handed last
  // The closing screen with the cursor off and on.
  std::vector<std::uint32_t> closing_[2];
};

}  // namespace libretro_core
