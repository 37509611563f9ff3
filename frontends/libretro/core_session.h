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
// A saved state is the session at that frame (saved_state.h): the show as it stood at its last
// resume point, with the keys handed to it since. Loading one puts that show back and runs it on
// to the saved frame, at most one stretch of it (one pass of the frame loop, one part of the
// opening), so it costs the same at any moment of the show; the closing screen needs no show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "frontends/shared/end_screen.h"
#include "frontends/shared/frame_image.h"
#include "frontends/libretro/saved_state.h"
#include "frontends/libretro/stepped_show.h"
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
  const std::optional<intro::Outcome>& Ended() const { return ended_; }
  const std::string& StandardOutput() const { return standardOutput_; }

  // Runs the show with nothing held up to frame `frame`, without handing the frames between (the
  // benchmarks' and the tests' late states). Not past the show's end.
  void SkipTo(std::int64_t frame);
  // The frame handed next.
  std::int64_t NextFrame() const { return marks_.frame; }

  // Saved states: always StateBytes() long.
  static std::size_t StateBytes();
  // Why the session cannot be saved now, or nothing when it was.
  std::optional<std::string> Save(std::span<std::uint8_t> state) const;
  // Why the bytes were refused, with the session as it was, or nothing when they were loaded.
  std::optional<std::string> Load(std::span<const std::uint8_t> state);

 private:
  void Start(pc::TimeOfDay startTime);
  // The session a state holds, with its show run on to its frame (none once ended), put in place
  // of this one: the running show is ended here.
  void Put(const SavedSession& saved, std::unique_ptr<SteppedShow> show);
  SavedSession Saved() const;
  void DrawClosingScreen(const frontend::TypedScreen& screen);
  // The machine's key events for this frame, from what is held now and what was before, noted
  // for the saved state.
  std::vector<pc::KeyEvent> KeysFor(const Controls& held, const Controls& before);
  Frame ShowFrame(const Controls& held, const Controls& before);
  Frame ClosingFrame();
  Controls HeldBefore() const { return {marks_.endHeldBefore, marks_.playAgainHeldBefore}; }
  // The show has ended during this frame: its closing screen is made.
  void NoteEnd();

  // The picture, and its checksum: the name a state gives the picture its show plays.
  struct Picture {
    std::shared_ptr<const pc::HostFiles> files;
    std::uint32_t checksum = 0;
  };
  Picture picture_;
  std::optional<std::vector<std::uint8_t>> font_;
  StartTime startTime_;

  std::unique_ptr<SteppedShow> show_;  // none once a loaded state's show has ended
  SessionMarks marks_;                 // the next frame, the end, ESC, the pad before
  std::optional<intro::Outcome> ended_;
  std::string standardOutput_;
  frontend::TypedScreen closingScreen_;  // what closing_ shows

  frontend::FrameImage image_;  // the refresh handed last
  // The closing screen with the cursor off and on.
  std::vector<std::uint32_t> closing_[2];
};

}  // namespace libretro_core
