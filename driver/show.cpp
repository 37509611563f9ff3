#include "driver/show.h"

#include "driver/show_sequence.h"

namespace intro {

ShowState* detail::runningShow = nullptr;

Show::Show(pc::Machine& machine) : state_(std::make_unique<ShowState>(machine)) {
  assert(detail::runningShow == nullptr && "one show at a time");
  detail::runningShow = state_.get();
}

Show::~Show() { detail::runningShow = nullptr; }

int Show::Run() {
  try {
    RunIntro();
  } catch (const pc::ProgramEnd& end) {
    return end.exitCode;
  }
  return 0;
}

}  // namespace intro
