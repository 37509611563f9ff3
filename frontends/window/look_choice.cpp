/*
 * Picks the starting look from the variable's value and the saved setting, and reads and writes
 * that setting through the settings file. Remembered and Remember share one flag, so whichever
 * fails first prints the only message.
 */
#include "frontends/window/look_choice.h"

#include <cstdio>

#include "frontends/shared/program_name.h"

namespace window {

StartingLook ChooseStartingLook(const char* variable, const std::optional<std::string>& setting) {
  StartingLook start;
  // An empty variable counts as unset and brings no warning.
  if (variable != nullptr && *variable != '\0') {
    if (const auto look = frontend::LookNamed(variable)) return {*look, std::nullopt};
    start.warning = std::string(kLookVariable) + "=" + variable + " names no look (" +
                    std::string(frontend::LookNames()) + "); it is ignored";
  }
  // Also reached after a bad variable, so the warning can come with a saved look. An unknown saved
  // name leaves the default, without a warning.
  if (setting) {
    if (const auto look = frontend::LookNamed(*setting)) start.look = *look;
  }
  return start;
}

std::optional<std::string> LookMemory::Remembered() {
  const host::SettingsText text = file_.Read();
  if (text.skipped && !failureSaid_) {
    failureSaid_ = true;
    std::fprintf(stderr,
                 "%s: the settings file is skipped: %s; its look is not used, and a look chosen is not "
                 "remembered\n",
                 frontend::kWindowProgramName, text.skipped->c_str());
  }
  return text.Get(kLookSetting);
}

void LookMemory::Remember(frontend::Look look) {
  const auto failure = file_.Set(kLookSetting, frontend::LookName(look));
  if (!failure || failureSaid_) return;
  failureSaid_ = true;
  std::fprintf(stderr, "%s: the look is not remembered: %s\n", frontend::kWindowProgramName, failure->c_str());
}

}  // namespace window
