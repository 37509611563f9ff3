#include "frontends/shared/show_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "host/disk_files.h"
#include "pc/clock.h"

namespace frontend {
namespace {

constexpr pc::TimeOfDay kNoon{12, 0, 0, 0};

std::shared_ptr<const pc::HostFiles> Picture() {
  return std::make_shared<host::DiskFiles>(std::filesystem::path(INTRO_PICTURE).parent_path());
}

// However a show ends, even by an exception no show throws, its observer is taken off the machine.
TEST(PlayShow, TakesItsObserverOffHoweverTheShowEnds) {
  struct Throwing : pc::MachineObserver {
    int calls = 0;
    void RetraceBegins(pc::Machine&, std::int64_t) override {
      ++calls;
      throw std::runtime_error("an observer that breaks its contract");
    }
  } throwing;
  const auto machine = MakeMachine(Picture(), kNoon);
  EXPECT_THROW(PlayShow(*machine, throwing), std::runtime_error);
  EXPECT_EQ(throwing.calls, 1);
  machine->Spend(pc::Clock::RefreshStart(10));  // across retraces, with nobody hearing them
  EXPECT_EQ(throwing.calls, 1);
}

}  // namespace
}  // namespace frontend
