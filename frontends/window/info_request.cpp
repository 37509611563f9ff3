/*
 * Scans the arguments for the first --help or --version and returns its text for the caller to
 * print. Answering also registers a check that runs at exit, because a failed write of that text
 * may surface only when the buffer is flushed, after the caller has already chosen status 0.
 */
#include "frontends/window/info_request.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "frontends/looks/looks.h"
#include "frontends/shared/program_name.h"
#include "host/data_files.h"
#include "host/settings_folder.h"

namespace window {

namespace {

// The answer goes out when standard output is flushed as the program exits; one that could not
// be written (a full disk) is a failure of the program, said in a line.
void FailIfStandardOutputLost() {
  // ferror catches a write that failed earlier, which a flush with nothing left to write would not
  // report.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "boh-intro: cannot write standard output: %s\n", std::strerror(errno));
    // This runs as an atexit handler, where calling exit again is undefined, so _Exit sets the
    // status directly.
    std::_Exit(1);
  }
}

std::optional<std::string> Answer(std::string text) {
  // A static's initializer runs once, so the check is registered a single time however often an
  // answer is made.
  static const bool checked = std::atexit(FailIfStandardOutputLost) == 0;
  (void)checked;
  return text;
}

}  // namespace

std::optional<std::string> InfoRequested(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--version") return Answer("boh-intro " INTRO_VERSION "\n");
    if (argument == "--help") {
      return Answer(
          "Usage: boh-intro\n"
          "Plays the recruiting intro of the demo group BOH in a window, at the speed of the period PC,\n"
          "and leaves its closing screen in this terminal. It reads no command line.\n"
          "\n"
          "  Esc               end the show\n"
          "  Alt+Enter         full screen\n"
          "  Ctrl+Pause/Break  the console's break (^C, exit status 255)\n"
          "  Ctrl+F5           save the frame shown as boh-intro-NNNN.png in the current folder\n"
          "  Ctrl+F6           next look: " +
          frontend::LookCycle() + "; remembered in\n" + "                    " +
          host::SettingsFileShown(frontend::kWindowProgramName) + " (BOH_INTRO_LOOK overrides it)\n" + "\n" +
          host::DataFileHelp("The picture boh_j.dat", "boh-intro(1)"));
    }
  }
  return std::nullopt;
}

}  // namespace window
