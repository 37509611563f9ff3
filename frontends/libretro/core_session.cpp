/*
 * Plays a show frame by frame and, after its end, a closing screen drawn once for each cursor
 * phase. Run picks between the two by endedAt_, and both advance frame_, the one count that
 * timing, key notes and saved states share. KeysFor notes the frames at which ESC changes; Save
 * writes them out, and Load rebuilds the show by running it again with the same keys.
 */
#include "frontends/libretro/core_session.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "frontends/core/end_screen.h"
#include "frontends/core/text_screen_pixels.h"
#include "pc/keyboard.h"
#include "pc/screen_geometry.h"

namespace libretro_core {

namespace {

// A saved state, in this order, little-endian: the magic, the start time's four bytes, the
// next frame, whether the program has ended, the number of ESC changes and kMaxKeyChanges
// frames of them.
constexpr std::array<std::uint8_t, 8> kStateMagic = {'B', 'O', 'H', 'S', 'T', 'A', 'T', '1'};
// 8 + 4 + 8 + 1 + 4 = 25 bytes; with 64 key changes of 8 bytes a state takes 537.
constexpr std::size_t kStateHeaderBytes = kStateMagic.size() + 4 + 8 + 1 + 4;

// Writes fields one after another with no bounds check: Save tests the size beforehand.
class StateWriter {
 public:
  explicit StateWriter(std::span<std::uint8_t> out) : out_(out) {}
  void Bytes(const std::uint8_t* bytes, std::size_t count) {
    std::memcpy(out_.data() + at_, bytes, count);
    at_ += count;
  }
  void Number(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out_[at_++] = static_cast<std::uint8_t>(value >> (8 * i));
  }

 private:
  std::span<std::uint8_t> out_;
  std::size_t at_ = 0;
};

// Mirrors StateWriter: fields must be read in the order they were written, and Load tests the size
// beforehand.
class StateReader {
 public:
  explicit StateReader(std::span<const std::uint8_t> in) : in_(in) {}
  bool Matches(const std::uint8_t* bytes, std::size_t count) {
    const bool same = std::memcmp(in_.data() + at_, bytes, count) == 0;
    at_ += count;
    return same;
  }
  std::uint64_t Number(int bytes) {
    std::uint64_t value = 0;
    // Widened before the shift, since an int cannot be shifted by 32 or more.
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in_[at_++]) << (8 * i);
    return value;
  }

 private:
  std::span<const std::uint8_t> in_;
  std::size_t at_ = 0;
};

pc::KeyEvent EscEvent(bool down) {
  return {down ? pc::KeyEvent::Kind::kDown : pc::KeyEvent::Kind::kUp, pc::scan::kEsc};
}

}  // namespace

CoreSession::CoreSession(std::shared_ptr<const pc::HostFiles> picture, std::optional<std::vector<std::uint8_t>> font,
                         StartTime startTime)
    : picture_(std::move(picture)), font_(std::move(font)), startTime_(std::move(startTime)), image_(frontend::AsXrgb) {
  Restart();
}

void CoreSession::Restart() { Start(startTime_()); }

void CoreSession::Start(pc::TimeOfDay startTime) {
  // Assigning the new show alone would construct it before the old one is destroyed. heldBefore_
  // is not reset here, so a button held across Restart is no new press.
  show_.reset();  // one show at a time: the old one's thread ends first
  show_ = std::make_unique<frontend::SteppedShow>(picture_, startTime);
  shownStart_ = startTime;
  frame_ = 0;
  endedAt_.reset();
  keyChanges_.clear();
  escDown_ = false;
}

Frame CoreSession::Run(const Controls& held) {
  const Controls before = heldBefore_;
  // Kept up to date in closing frames too: a Start still held from ending the show must be
  // released before it can play it again.
  heldBefore_ = held;
  if (endedAt_ && held.playAgain && !before.playAgain) {
    Restart();
    // The press that plays the show again is no press of ESC in the new show.
    return ShowFrame(held, held);
  }
  if (endedAt_) return ClosingFrame();
  return ShowFrame(held, before);
}

// A press needs a fresh edge, while a release only needs ESC to be down in the machine, so a
// loaded state with ESC down and nothing held gets its release in the next show frame. At most one
// change comes per call, and changes alternate from down, which is why noting the frames alone is
// enough.
std::vector<pc::KeyEvent> CoreSession::KeysFor(const Controls& held, const Controls& before) {
  std::vector<pc::KeyEvent> keys;
  if (held.endShow && !before.endShow && !escDown_) {
    escDown_ = true;
  } else if (!held.endShow && escDown_) {
    escDown_ = false;
  } else {
    return keys;
  }
  keys.push_back(EscEvent(escDown_));
  keyChanges_.push_back(frame_);
  return keys;
}

Frame CoreSession::ShowFrame(const Controls& held, const Controls& before) {
  // KeysFor notes the current frame_, so the count may only advance after this call.
  if (!show_->RunUntil(frame_, KeysFor(held, before))) {
    NoteEnd();
    return ClosingFrame();
  }
  image_.Draw(show_->image());
  ++frame_;
  return {image_.Pixels(), pc::kScreenWidth, pc::kScreenHeight};
}

void CoreSession::NoteEnd() {
  // The program ended after the last refresh it reached: the next one shows its end.
  endedAt_ = show_->refresh() + 1;
  // Counting from endedAt_ makes the cursor start in its on phase.
  frame_ = *endedAt_;
  const frontend::TypedScreen prompt = frontend::PromptAfterProgram(show_->machine());
  if (!font_) {
    closing_[0].assign(frontend::kTextPixels, 0);
    closing_[1].assign(frontend::kTextPixels, 0);
    return;
  }
  const frontend::BlinkPictures pictures = frontend::DrawBlinkPictures(
      prompt.screen, prompt.cursor.column, prompt.cursor.row, frontend::VgaFont(font_->data(), frontend::kFontBytes));
  for (int on = 0; on < 2; ++on) closing_[on] = frontend::InTextColours(pictures[on], frontend::AsXrgb);
}

Frame CoreSession::ClosingFrame() {
  // With endedAt_ at 100, frames 100 to 107 show the cursor and 108 to 115 do not.
  const bool on = frontend::CursorOnAt(frame_ - *endedAt_);
  ++frame_;
  return {closing_[on ? 1 : 0].data(), frontend::kTextPixelWidth, frontend::kTextPixelHeight};
}

std::size_t CoreSession::StateBytes() { return kStateHeaderBytes + 8 * kMaxKeyChanges; }

bool CoreSession::Save(std::span<std::uint8_t> state) const {
  if (state.size() < StateBytes() || keyChanges_.size() > kMaxKeyChanges) return false;
  StateWriter out(state);
  out.Bytes(kStateMagic.data(), kStateMagic.size());
  out.Number(shownStart_.hours, 1);
  out.Number(shownStart_.minutes, 1);
  out.Number(shownStart_.seconds, 1);
  out.Number(shownStart_.hundredths, 1);
  out.Number(static_cast<std::uint64_t>(frame_), 8);
  out.Number(endedAt_ ? 1 : 0, 1);
  out.Number(keyChanges_.size(), 4);
  // Unused places are filled with zeros to keep the length constant; the stored count tells Load
  // where to stop.
  for (std::size_t i = 0; i < kMaxKeyChanges; ++i) {
    out.Number(i < keyChanges_.size() ? static_cast<std::uint64_t>(keyChanges_[i]) : 0, 8);
  }
  return true;
}

// Everything is read and checked into locals before Start, so a refused state leaves the running
// show alone.
bool CoreSession::Load(std::span<const std::uint8_t> state) {
  if (state.size() < StateBytes()) return false;
  StateReader in(state);
  if (!in.Matches(kStateMagic.data(), kStateMagic.size())) return false;
  pc::TimeOfDay start{};
  start.hours = static_cast<std::uint8_t>(in.Number(1));
  start.minutes = static_cast<std::uint8_t>(in.Number(1));
  start.seconds = static_cast<std::uint8_t>(in.Number(1));
  start.hundredths = static_cast<std::uint8_t>(in.Number(1));
  const auto frame = static_cast<std::int64_t>(in.Number(8));
  // Read only to step past the byte.
  in.Number(1);  // ended: the replay finds it again
  const std::uint64_t count = in.Number(4);
  // The count must be checked before the loop, as it bounds the reads; a frame with its top bit
  // set comes out negative.
  if (start.hours > 23 || start.minutes > 59 || start.seconds > 59 || start.hundredths > 99 || frame < 0 ||
      count > kMaxKeyChanges) {
    return false;
  }
  std::vector<std::int64_t> changes;
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto at = static_cast<std::int64_t>(in.Number(8));
    // Each change in a frame of its own, in order, before the frame to hand next.
    if (at < 0 || at >= frame || (!changes.empty() && at <= changes.back())) return false;
    changes.push_back(at);
  }

  // The show again, its keys given at the frames they came in.
  Start(start);
  std::vector<pc::KeyEvent> keys;
  bool running = true;
  for (const std::int64_t at : changes) {
    // Each run carries the keys of the change before it. Changes at 10 and 14 with frame 20 give
    // runs to 9 without keys, to 13 with ESC down and to 19 with ESC up.
    if (at > 0 && running) running = show_->RunUntil(at - 1, keys);
    keys = {EscEvent(!escDown_)};
    escDown_ = !escDown_;
    keyChanges_.push_back(at);
  }
  if (frame > 0 && running) running = show_->RunUntil(frame - 1, keys);
  frame_ = frame;
  if (!running) {
    // NoteEnd moves frame_ back to the first closing frame; the saved frame is put back if later,
    // so the blink resumes in its phase.
    const std::int64_t next = frame_;
    NoteEnd();
    frame_ = std::max(next, *endedAt_);
  }
  return true;
}

}  // namespace libretro_core
