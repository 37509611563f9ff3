#include "frontends/libretro/stepped_show.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "frontends/shared/show_start.h"
#include "host/disk_files.h"
#include "host/memory_files.h"
#include "pc/keyboard.h"

namespace libretro_core {
namespace {

using frontend::MakeMachine;
using frontend::MonitorImage;
using frontend::PlayShow;

constexpr pc::TimeOfDay kNoon{12, 0, 0, 0};
// At noon the frame loop's first wait returns at refresh 473.
constexpr std::int64_t kInTheLoop = 500;

std::shared_ptr<const pc::HostFiles> Picture() {
  return std::make_shared<host::DiskFiles>(std::filesystem::path(INTRO_PICTURE).parent_path());
}

// The show as the capture tool runs it, with an observer that keeps the images of `refreshes`.
class ImageKeeper : public pc::MachineObserver {
 public:
  explicit ImageKeeper(std::set<std::int64_t> refreshes) : refreshes_(std::move(refreshes)) {}
  void RetraceBegins(pc::Machine& machine, std::int64_t refresh) override {
    if (refreshes_.count(refresh) != 0) images[refresh].Read(machine.vga(), machine.dac());
    if (refresh == *refreshes_.rbegin()) machine.RequestStop("seen enough");
  }
  std::map<std::int64_t, MonitorImage> images;

 private:
  std::set<std::int64_t> refreshes_;
};

const pc::KeyEvent kEscDown{pc::KeyEvent::Kind::kDown, pc::scan::kEsc};
const pc::KeyEvent kEscUp{pc::KeyEvent::Kind::kUp, pc::scan::kEsc};

TEST(SteppedShow, EachRefreshShowsWhatTheMonitorShowedThen) {
  const std::set<std::int64_t> refreshes = {0, 1, 2, 150, 300, 301, 473, kInTheLoop};
  auto keeper = std::make_unique<ImageKeeper>(refreshes);
  {
    const auto machine = MakeMachine(Picture(), kNoon);
    ASSERT_TRUE(PlayShow(*machine, *keeper).stopped());
  }
  // Refresh by refresh and in jumps, the same images.
  auto show = std::make_unique<SteppedShow>(Picture(), kNoon);
  EXPECT_EQ(show->refresh(), -1);
  for (const std::int64_t refresh : refreshes) {
    ASSERT_TRUE(show->RunUntil(refresh)) << refresh;
    EXPECT_EQ(show->refresh(), refresh);
    EXPECT_EQ(show->image().pixels, keeper->images[refresh].pixels) << refresh;
    EXPECT_EQ(show->image().palette, keeper->images[refresh].palette) << refresh;
    EXPECT_EQ(show->image().blank, keeper->images[refresh].blank) << refresh;
  }
  EXPECT_FALSE(show->outcome());
}

TEST(SteppedShow, KeysReachTheMachineAtTheRefreshTheShowStandsAt) {
  // ESC pressed and let go during the opening, whose loop is yet to look at the port: the show
  // plays on. Held into the loop, it ends the show at the loop's next look.
  auto show = std::make_unique<SteppedShow>(Picture(), kNoon);
  ASSERT_TRUE(show->RunUntil(400, {kEscDown}));
  ASSERT_TRUE(show->RunUntil(401, {kEscUp}));
  ASSERT_TRUE(show->RunUntil(kInTheLoop));
  EXPECT_FALSE(show->RunUntil(kInTheLoop + 3, {kEscDown}));
  ASSERT_TRUE(show->outcome());
  EXPECT_TRUE(show->outcome()->ended());
  EXPECT_EQ(show->outcome()->exitCode, 0);
  // The loop saw ESC in its next frame; the switch to the text screen took the show into the
  // refresh after.
  EXPECT_EQ(show->refresh(), kInTheLoop + 1);
  EXPECT_EQ(show->machine().vga().Mode(), pc::VideoMode::kText80x25);
  EXPECT_FALSE(show->RunUntil(kInTheLoop + 10));  // and stays
}

TEST(SteppedShow, ARefreshThatHasBegunRunsNothingAndTakesTheKeysWhereTheShowStands) {
  auto show = std::make_unique<SteppedShow>(Picture(), kNoon);
  ASSERT_TRUE(show->RunUntil(400));
  const pc::Nanoseconds standing = show->machine().clock().Now();
  for (const std::int64_t past : {400, 399, 0, -1}) {
    ASSERT_TRUE(show->RunUntil(past, {kEscDown})) << past;
    EXPECT_EQ(show->refresh(), 400) << past;
    EXPECT_EQ(show->machine().clock().Now(), standing) << past;
  }
  EXPECT_EQ(show->machine().keyboard().ReadDataPort(), pc::scan::kEsc);
  ASSERT_TRUE(show->RunUntil(401));
  EXPECT_EQ(show->refresh(), 401);
}

TEST(SteppedShow, AShowLeftStandingIsStoppedAndTheNextOneCanStart) {
  for (int run = 0; run < 3; ++run) {
    auto show = std::make_unique<SteppedShow>(Picture(), kNoon);
    ASSERT_TRUE(show->RunUntil(10 + run));
  }
  SteppedShow neverRun(Picture(), kNoon);  // nothing to stop
  EXPECT_EQ(neverRun.refresh(), -1);
}

TEST(SteppedShow, TheProgramsOwnEndIsItsOutcome) {
  // No picture: the show stops with runtime error 2 before its first refresh is shown whole.
  auto show = std::make_unique<SteppedShow>(std::make_shared<host::MemoryFiles>(), kNoon);
  std::int64_t refresh = 0;
  while (show->RunUntil(refresh)) ++refresh;
  ASSERT_TRUE(show->outcome());
  EXPECT_EQ(show->outcome()->exitCode, 2);
  EXPECT_EQ(show->machine().StandardOutputText(), "Runtime error 002 at 0211:00A4.\r\n");
}

}  // namespace
}  // namespace libretro_core
