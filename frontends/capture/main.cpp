// intro-capture: the show without a window, for tests and recording.
#include <exception>
#include <filesystem>
#include <iostream>

#include "frontends/capture/capture_options.h"
#include "frontends/capture/capture_session.h"

int main(int argc, char** argv) {
  int status = 0;
  const auto options = capture::ParseCaptureOptions(argc, argv, status);
  if (!options) return status;
  try {
    std::error_code ec;
    std::filesystem::create_directories(options->outDir, ec);
    if (!std::filesystem::is_directory(options->outDir)) {
      std::cerr << "intro-capture: cannot use " << options->outDir << " as the output folder\n";
      return capture::kWriteFailedExitStatus;
    }
    capture::CaptureSession session(*options);
    return session.Run();
  } catch (const capture::WriteFailure& failure) {
    std::cerr << "intro-capture: " << failure.what() << "\n";
    return capture::kWriteFailedExitStatus;
  } catch (const std::exception& error) {
    std::cerr << "intro-capture: " << error.what() << "\n";
    return 1;
  }
}
