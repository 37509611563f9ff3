// Which look the window shows (frontends/core/looks.h), and remembering it: the look Ctrl+F6 last
// chose is kept in the settings file (host/settings_file.h) as `look=NAME`; BOH_INTRO_LOOK, when
// set, overrides it for one run. The window still reads no command line.
#pragma once

#include <optional>
#include <string>

#include "frontends/core/looks.h"
#include "host/settings_file.h"

namespace window {

inline constexpr const char* kLookVariable = "BOH_INTRO_LOOK";
inline constexpr const char* kLookSetting = "look";

struct StartingLook {
  frontend::Look look = frontend::kDefaultLook;
  std::optional<std::string> warning;  // a name that is no look, said once on stderr
};

// The variable's look if it names one, else the setting's, else the default.
StartingLook ChooseStartingLook(const char* variable, const std::optional<std::string>& setting);

class LookMemory {
 public:
  explicit LookMemory(host::SettingsFile file) : file_(std::move(file)) {}
  std::optional<std::string> Remembered() const { return file_.Get(kLookSetting); }
  // Writes the look down; the first failure is one line on stderr, later ones say nothing.
  void Remember(frontend::Look look);

 private:
  host::SettingsFile file_;
  bool failureSaid_ = false;
};

}  // namespace window
