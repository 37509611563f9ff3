// Which look the window shows (frontends/looks/looks.h), and remembering it: the look Ctrl+F6 last
// chose is kept in the settings file (host/settings_file.h) as `look=NAME`; BOH_INTRO_LOOK, when
// set, overrides it for one run. The window still reads no command line.
#pragma once

#include <optional>
#include <string>

#include "frontends/looks/looks.h"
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
  // The look the file holds. A file that is there but not read (not a regular file, too large,
  // not readable) is one line on stderr, once: its look is not used, and as it is never replaced
  // no choice is remembered, which is said in the same line and not again.
  std::optional<std::string> Remembered();
  // Writes the look down; the first failure is one line on stderr, later ones say nothing.
  void Remember(frontend::Look look);

 private:
  host::SettingsFile file_;
  bool failureSaid_ = false;
};

}  // namespace window
