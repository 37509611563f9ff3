#include "frontends/libretro/core_session.h"

#include <algorithm>
#include <array>
#include <utility>

#include "frontends/shared/end_screen.h"
#include "frontends/shared/text_screen_pixels.h"
#include "frontends/libretro/picture_checksum.h"
#include "frontends/libretro/saved_state.h"
#include "pc/keyboard.h"
#include "pc/number_text.h"
#include "pc/screen_geometry.h"

namespace libretro_core {

namespace {

bool SameScreen(const frontend::TypedScreen& a, const frontend::TypedScreen& b) {
  return a.cursor.column == b.cursor.column && a.cursor.row == b.cursor.row &&
         std::equal(a.screen.begin(), a.screen.end(), b.screen.begin(),
                    [](const pc::TextCell& x, const pc::TextCell& y) {
                      return x.character == y.character && x.attribute == y.attribute;
                    });
}

pc::KeyEvent EscEvent(bool down) {
  return {down ? pc::KeyEvent::Kind::kDown : pc::KeyEvent::Kind::kUp, pc::scan::kEsc};
}

}  // namespace

CoreSession::CoreSession(std::shared_ptr<const pc::HostFiles> picture, std::optional<std::vector<std::uint8_t>> font,
                         StartTime startTime)
    : picture_{picture, PictureChecksum(*picture)},
      font_(std::move(font)),
      startTime_(std::move(startTime)),
      image_(frontend::AsXrgb) {
  Restart();
}

void CoreSession::Restart() { Start(startTime_()); }

void CoreSession::Start(pc::TimeOfDay startTime) {
  show_.reset();  // one show at a time: the old one's thread ends first
  show_ = std::make_unique<SteppedShow>(picture_.files, startTime);
  marks_.frame = 0;
  marks_.endedAt.reset();
  ended_.reset();
  standardOutput_.clear();
  marks_.escDown = false;
}

Frame CoreSession::Run(const Controls& held) {
  const Controls before = HeldBefore();
  marks_.endHeldBefore = held.endShow;
  marks_.playAgainHeldBefore = held.playAgain;
  if (marks_.endedAt && held.playAgain && !before.playAgain) {
    Restart();
    // The press that plays the show again is no press of ESC in the new show.
    return ShowFrame(held, held);
  }
  if (marks_.endedAt) return ClosingFrame();
  return ShowFrame(held, before);
}

std::vector<pc::KeyEvent> CoreSession::KeysFor(const Controls& held, const Controls& before) {
  std::vector<pc::KeyEvent> keys;
  if (held.endShow && !before.endShow && !marks_.escDown) {
    marks_.escDown = true;
  } else if (!held.endShow && marks_.escDown) {
    marks_.escDown = false;
  } else {
    return keys;
  }
  keys.push_back(EscEvent(marks_.escDown));
  return keys;
}

Frame CoreSession::ShowFrame(const Controls& held, const Controls& before) {
  if (!show_->RunUntil(marks_.frame, KeysFor(held, before))) {
    NoteEnd();
    return ClosingFrame();
  }
  image_.Draw(show_->image());
  ++marks_.frame;
  return {image_.Pixels(), pc::kScreenWidth, pc::kScreenHeight};
}

void CoreSession::NoteEnd() {
  // The program ended after the last refresh it reached: the next one shows its end.
  marks_.endedAt = show_->refresh() + 1;
  marks_.frame = *marks_.endedAt;
  ended_ = show_->outcome();
  standardOutput_ = show_->machine().StandardOutputText();
  DrawClosingScreen(frontend::PromptAfterProgram(show_->machine()));
}

void CoreSession::DrawClosingScreen(const frontend::TypedScreen& screen) {
  closingScreen_ = screen;
  if (!font_) {
    closing_[0].assign(frontend::kTextPixels, 0);
    closing_[1].assign(frontend::kTextPixels, 0);
    return;
  }
  const frontend::BlinkPictures pictures = frontend::DrawBlinkPictures(
      screen.screen, screen.cursor.column, screen.cursor.row, frontend::VgaFont(font_->data(), frontend::kFontBytes));
  for (int on = 0; on < 2; ++on) closing_[on] = frontend::InTextColours(pictures[on], frontend::AsXrgb);
}

Frame CoreSession::ClosingFrame() {
  const bool on = frontend::CursorOnAt(marks_.frame - *marks_.endedAt);
  ++marks_.frame;
  return {closing_[on ? 1 : 0].data(), frontend::kTextPixelWidth, frontend::kTextPixelHeight};
}

void CoreSession::SkipTo(std::int64_t frame) {
  if (marks_.endedAt || frame <= marks_.frame) return;
  if (!show_->RunUntil(frame - 1, KeysFor({}, HeldBefore()))) {
    NoteEnd();
    return;
  }
  marks_.endHeldBefore = marks_.playAgainHeldBefore = false;
  marks_.frame = frame;
}

std::size_t CoreSession::StateBytes() { return libretro_core::StateBytes(); }

SavedSession CoreSession::Saved() const {
  SavedSession saved;
  static_cast<SessionMarks&>(saved) = marks_;
  saved.picture = picture_.checksum;
  if (marks_.endedAt) {
    saved.outcome = ended_.value_or(intro::Outcome{intro::Outcome::Kind::kEnded, 0, {}});
    saved.closingScreen = closingScreen_;
  } else {
    saved.show = show_->checkpoint();
  }
  return saved;
}

std::optional<std::string> CoreSession::Save(std::span<std::uint8_t> state) const {
  if (state.size() < StateBytes()) {
    return "the frontend gave " + std::to_string(state.size()) + " bytes for a state of " +
           std::to_string(StateBytes());
  }
  if (!marks_.endedAt && show_->checkpoint().unsaveable) return *show_->checkpoint().unsaveable;
  WriteState(Saved(), state);
  return std::nullopt;
}

std::optional<std::string> CoreSession::Load(std::span<const std::uint8_t> state) {
  SavedSession saved;
  if (auto why = ReadState(state, saved)) return why;
  if (saved.picture != picture_.checksum) {
    return "it is a state of another picture (" + pc::Hex(saved.picture, 8) + ", where this show's is " +
           pc::Hex(picture_.checksum, 8) + ")";
  }
  // Every field has passed; what is left to fail is the show itself not reaching its frame within
  // its stretch, which only a state made by hand can ask for. The state's show is run on to its
  // frame while this session's stands still, and only then takes its place.
  std::unique_ptr<SteppedShow> show;
  if (!saved.endedAt) {
    std::string why;
    show = SteppedShow::Resume(picture_.files, saved.show, saved.frame - 1, why);
    if (!show) return why;
  }
  Put(saved, std::move(show));
  return std::nullopt;
}

void CoreSession::Put(const SavedSession& saved, std::unique_ptr<SteppedShow> show) {
  show_ = std::move(show);
  marks_ = saved;
  standardOutput_.clear();  // said in the log when the show ended, and not kept in a state
  ended_.reset();
  if (saved.endedAt) {
    ended_ = saved.outcome;
    // The pictures are drawn again only for another screen: rewinding over the end stays cheap.
    if (closing_[0].empty() || !SameScreen(closingScreen_, saved.closingScreen)) DrawClosingScreen(saved.closingScreen);
  }
}

}  // namespace libretro_core
