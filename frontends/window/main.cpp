// boh-intro: the show in a window, at the speed of the period PC, with the closing screen left in
// the terminal. It reads no command line but --help and --version.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "frontends/shared/program_name.h"
#include "frontends/shared/show_start.h"
#include "frontends/shared/terminal_screen.h"
#include "frontends/window/info_request.h"
#include "frontends/window/look_choice.h"
#include "frontends/window/lost_display.h"
#include "frontends/window/window_presenter.h"
#include "frontends/window/window_session.h"
#include "host/console_screen.h"
#include "host/data_files.h"
#include "host/host_time.h"
#include "host/settings_file.h"
#include "host/signals.h"
#include "host/terminal.h"

int main(int argc, char** argv) {
  host::OpenClosedStandardStreams();
  if (const auto info = window::InfoRequested(argc, argv)) {
    std::fputs(info->c_str(), stdout);
    return 0;
  }
  host::BinaryStandardStreams();
  host::EndOnHangUp();
  window::LookMemory looks(host::SettingsFile(host::SettingsPath(frontend::kWindowProgramName)));
  const window::StartingLook start = window::ChooseStartingLook(std::getenv(window::kLookVariable), looks.Remembered());
  if (start.warning) std::fprintf(stderr, "%s: %s\n", frontend::kWindowProgramName, start.warning->c_str());
  std::string error;
  auto presenter = window::WindowPresenter::Open(start.look, error);
  if (!presenter) {
    std::fprintf(stderr, "%s: cannot open a window: %s; run it on a desktop or under Xvfb\n",
                 frontend::kWindowProgramName, error.c_str());
    return 1;
  }
  window::EndOnLostDisplay();
  // Windows' console stops take the path SDL's quit event takes (on Linux SDL turns the signals
  // into it itself).
  host::CatchConsoleStops([](host::ConsoleStop) { window::AskToQuit(); });
  try {
    const auto picture = frontend::FindNativePicture(argv[0]);
    const auto machine = frontend::MakeMachine(picture.files, host::HostTimeOfDay());
    window::WindowSession session(*presenter, looks);
    // The window stops no run: a closed window or Ctrl-C is the program's own end, "^C" and 255.
    const int status = frontend::PlayShow(*machine, session).exitCode;
    presenter.reset();                       // the window goes first, as the PC's screen gave way to the prompt
    int writeError = session.OutputError();  // what the show wrote while it played
    bool written = writeError == 0;
    if (machine->vga().Mode() == pc::VideoMode::kText80x25 && !frontend::WriteTextScreen(*machine, stdout)) {
      if (written) writeError = errno != 0 ? errno : EIO;
      written = false;
    }
    // The show has said "Runtime error 002" as on the PC; this says where it looked.
    if (!picture.search.found) {
      std::fprintf(stderr, "%s: %s\n", frontend::kWindowProgramName, host::DataFileMissingLine(picture.search).c_str());
    }
    // A closing screen that never arrived is a failure, not the show's success.
    if (!written) {
      std::fprintf(stderr, "%s: cannot write the closing screen to standard output: %s\n", frontend::kWindowProgramName,
                   std::strerror(writeError));
      return 1;
    }
    host::HoldOwnConsole();
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", frontend::kWindowProgramName, e.what());
    return 1;
  }
}
