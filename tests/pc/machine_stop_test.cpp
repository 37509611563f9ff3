// Stopping a run: a stop or a break asked for in any observer call takes effect as that call
// returns, from inside the operation that made it, and the first request is the one that counts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "pc/machine.h"
#include "host/memory_files.h"

namespace {

enum class Point { kRetraceBegins, kWaitReturned, kKeyboardPolled, kStandardOutput };

// Asks for the request at the first call of one kind, and counts the calls after it.
class Requester : public pc::MachineObserver {
 public:
  Requester(Point at, std::function<void(pc::Machine&)> ask) : at_(at), ask_(std::move(ask)) {}
  void RetraceBegins(pc::Machine& m, std::int64_t) override { Seen(m, Point::kRetraceBegins); }
  void RetraceWaitReturned(pc::Machine& m, std::uint64_t) override { Seen(m, Point::kWaitReturned); }
  void KeyboardPolled(pc::Machine& m) override { Seen(m, Point::kKeyboardPolled); }
  void StandardOutput(std::string_view) override { Seen(*machine, Point::kStandardOutput); }
  pc::Machine* machine = nullptr;
  int callsAfter = 0;

 private:
  void Seen(pc::Machine& m, Point p) {
    if (asked_) ++callsAfter;
    if (p != at_ || asked_) return;
    asked_ = true;
    ask_(m);
  }
  Point at_;
  std::function<void(pc::Machine&)> ask_;
  bool asked_ = false;
};

// Each call point, reached by the operation that makes it.
void Reach(pc::Machine& machine, Point p) {
  switch (p) {
    case Point::kRetraceBegins:
      machine.Spend(pc::Clock::RetraceStart(0));
      break;
    case Point::kWaitReturned:
      machine.RetraceWaitReturned();
      break;
    case Point::kKeyboardPolled:
      machine.In(pc::kKeyboardDataPort);
      break;
    case Point::kStandardOutput:
      machine.WriteStandardOutput("x");
      break;
  }
}

class MachineStopTest : public ::testing::TestWithParam<Point> {};

TEST_P(MachineStopTest, AStopTakesEffectAsTheCallThatAskedReturns) {
  pc::Machine machine(std::make_shared<host::MemoryFiles>());
  Requester requester(GetParam(), [](pc::Machine& m) {
    m.RequestStop("first");
    m.RequestStop("second");
  });
  requester.machine = &machine;
  machine.SetObserver(&requester);
  try {
    Reach(machine, GetParam());
    FAIL() << "the run went on";
  } catch (const pc::RunStopped& stop) {
    EXPECT_EQ(stop.reason, "first");
  }
  EXPECT_EQ(requester.callsAfter, 0);
}

TEST_P(MachineStopTest, ABreakEndsTheProgramAsCtrlBreakDoes) {
  pc::Machine machine(std::make_shared<host::MemoryFiles>());
  Requester requester(GetParam(), [](pc::Machine& m) { m.RequestBreak(); });
  requester.machine = &machine;
  machine.SetObserver(&requester);
  try {
    Reach(machine, GetParam());
    FAIL() << "the run went on";
  } catch (const pc::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 255);
  }
  const std::string written = GetParam() == Point::kStandardOutput ? "x^C\r\n" : "^C\r\n";
  EXPECT_EQ(machine.StandardOutputText(), written);
}

INSTANTIATE_TEST_SUITE_P(EveryObserverCall, MachineStopTest,
                         ::testing::Values(Point::kRetraceBegins, Point::kWaitReturned, Point::kKeyboardPolled,
                                           Point::kStandardOutput));

TEST(MachineStop, WithoutARequestTheMachineGoesOn) {
  pc::Machine machine(std::make_shared<host::MemoryFiles>());
  Requester requester(Point::kRetraceBegins, [](pc::Machine&) {});
  requester.machine = &machine;
  machine.SetObserver(&requester);
  machine.Spend(pc::Clock::RetraceStart(3));
  EXPECT_EQ(requester.callsAfter, 3);
}

}  // namespace
