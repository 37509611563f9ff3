// boh-intro-capture: the show without a window, for tests and recording.
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include "frontends/capture/capture_options.h"
#include "frontends/capture/capture_session.h"
#include "frontends/capture/exit_statuses.h"
#include "frontends/capture/output_names.h"
#include "frontends/capture/recording/av_check.h"
#include "frontends/capture/stop_signals.h"
#include "frontends/shared/program_name.h"
#include "frontends/shared/show_start.h"
#include "host/terminal.h"
#include "host/utf8_names.h"

int main(int argc, char** argv) {
  host::Utf8Arguments arguments(argc, argv);  // names as typed, on Windows too
  argc = arguments.Count();
  argv = arguments.Values();
  host::OpenClosedStandardStreams();
  host::BinaryStandardStreams();  // the dumps and messages byte for byte as on Linux
  int parseExitStatus = 0;
  const auto options = capture::ParseCaptureOptions(argc, argv, parseExitStatus);
  if (!options) return parseExitStatus;
  if (const auto refused = capture::RefusedOutputNames(*options)) {
    std::cerr << frontend::kCaptureProgramName << ": " << *refused << "\n";  // said before the show starts
    return 2;
  }
  capture::CatchStopSignals();
  try {
    capture::PreparedOutputFolder outFolder(options->outDir);
    const auto picture = frontend::FindNativePicture(argv[0]);
    std::unique_ptr<capture::CaptureSession> session;
    try {
      session = std::make_unique<capture::CaptureSession>(*options, picture.files, argv[0]);
    } catch (const recording::RecordingError& error) {
      std::cerr << frontend::kCaptureProgramName << ": " << error.what() << "\n";  // said before the show starts
      return 2;
    }
    outFolder.Keep();
    const int status = session->Run();
    session.reset();  // every file in progress is finished or removed
    if (const int signal = capture::StopSignal()) capture::EndByStopSignal(signal);
    // The show has said "Runtime error 002" as on the PC; this says where it looked.
    if (!picture.search.found) {
      std::cerr << frontend::kCaptureProgramName << ": " << host::DataFileMissingLine(picture.search) << "\n";
    }
    return status;
  } catch (const capture::WriteFailure& failure) {
    std::cerr << frontend::kCaptureProgramName << ": " << failure.what() << "\n";
    return capture::kWriteFailedExitStatus;
  } catch (const std::exception& error) {
    std::cerr << frontend::kCaptureProgramName << ": " << error.what() << "\n";
    return 1;
  }
}
