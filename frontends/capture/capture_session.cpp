#include "frontends/capture/capture_session.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "frontends/capture/dump_files.h"
#include "frontends/capture/exit_statuses.h"
#include "frontends/capture/recording/av_check.h"
#include "frontends/capture/recording/shown_name.h"
#include "frontends/capture/stop_signals.h"
#include "frontends/shared/end_screen.h"
#include "frontends/shared/program_name.h"
#include "frontends/shared/show_start.h"
#include "frontends/shared/start_time.h"
#include "frontends/shared/text_screen_pixels.h"
#include "frontends/shared/vga_font_file.h"
#include "host/data_files.h"

namespace capture {

CaptureSession::CaptureSession(const CaptureOptions& options, std::shared_ptr<const pc::HostFiles> files,
                               const char* argv0)
    : options_(options),
      argv0_(argv0),
      machine_(frontend::MakeMachine(std::move(files), frontend::StartTime(options.startTime))) {
  if (options.traceFile) {
    trace_ = std::make_unique<OutputFile>(*options.traceFile);
    machine_->SetTrace([this](const pc::TraceEvent& e) {
      if (writeFailed_) return;  // the run is stopping; the trace ends at the failed line
      try {
        trace_->Write(pc::FormatTraceLine(e) + '\n');
      } catch (const WriteFailure& failure) {
        StopForFailure(failure);
      }
    });
  }
  if (options.record) recorder_ = std::make_unique<recording::Recorder>(*options.record);
}

int CaptureSession::Run() {
  int status = 0;
  const intro::Outcome outcome = frontend::PlayShow(*machine_, *this);
  if (outcome.ended()) status = outcome.exitCode;
  if (outcome.stopped() && !writeFailed_ && StopSignal() == 0) {
    Say(outcome.reason + "; stopped it");
    status = kStoppedExitStatus;
  }
  // Each file is finished only if no stop signal has come by then. The closing screen, the
  // longest part of a large recording's end, asks at each of its refreshes, and the trace stays
  // unfinished until it is over, so a stop there gives up both.
  if (StopSignal() != 0) {
    Abandon();
    return status;
  }
  try {
    if (recorder_ && outcome.ended() && recorder_->EndsWithClosingScreen()) RecordClosingScreen();
  } catch (const recording::RecordingError& failure) {
    Report(failure);
    recorder_.reset();
  }
  if (StopSignal() != 0) {
    Abandon();
    return status;
  }
  try {
    if (trace_) trace_->Close();
    if (trace_) finished_.push_back(ShownName(*options_.traceFile));
  } catch (const WriteFailure& failure) {
    Report(failure);
  }
  trace_.reset();
  try {
    if (recorder_) recorder_->Finish();
    if (recorder_) finished_.push_back(ShownName(options_.record->file));
  } catch (const recording::RecordingError& failure) {
    Report(failure);
  }
  recorder_.reset();
  if (StopSignal() != 0) {
    Abandon();
    return status;
  }
  for (const WriteFailure& failure : WriteEndFiles(*machine_, options_.outDir)) Report(failure);
  return writeFailed_ ? kWriteFailedExitStatus : status;
}

void CaptureSession::RecordClosingScreen() {
  // Through the file service that reads the picture: a FIFO, a device or a folder of that name is
  // refused at once, and no file is read past the font's size.
  std::string why;
  const auto font = frontend::ReadFoundVgaFont(host::LookForDataFile(frontend::kVgaFontFile, argv0_), why);
  if (!font) {
    Say("the recording ends without the closing screen: " + why);
    return;
  }
  recorder_->RecordClosingScreen(machine_->vga().Text(), frontend::ConsoleCursor(*machine_),
                                 frontend::VgaFont(font->data(), frontend::kFontBytes),
                                 [] { return StopSignal() != 0; });
}

void CaptureSession::Abandon() {
  std::string line = std::string("stopped by ") + StopSignalName(StopSignal()) + " after wait " + std::to_string(wait_);
  if (finished_.empty()) {
    line += "; unfinished files removed";
  } else {
    // The signal came after the last file in progress was finished: it stays, and only the
    // end files are left out.
    line += "; " + finished_.front() + (finished_.size() > 1 ? " and " + finished_.back() : "") +
            " finished before it and kept, no end files written";
  }
  Say(line);
  trace_.reset();
  recorder_.reset();
}

void CaptureSession::Report(const std::exception& failure) {
  Say(failure.what());
  writeFailed_ = true;
}

void CaptureSession::StopForFailure(const std::exception& failure) {
  Report(failure);
  machine_->RequestStop(failure.what());
}

void CaptureSession::Say(const std::string& line) {
  if (recorder_) recorder_->EndProgressLine();
  std::cerr << frontend::kCaptureProgramName << ": " << line << "\n";
}

void CaptureSession::RetraceBegins(pc::Machine& machine, std::int64_t refresh) {
  if (StopSignal() != 0) {
    machine.RequestStop("a stop signal");
    return;
  }
  if (!recorder_) return;
  try {
    recorder_->RetraceBegins(refresh, machine.vga(), machine.dac());
  } catch (const recording::RecordingError& failure) {
    StopForFailure(failure);  // a recording that cannot be written stops the show as any other file does
    recorder_.reset();
  }
}

void CaptureSession::RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) {
  wait_ = wait;
  const auto [first, last] = options_.keys.equal_range(wait);
  for (auto it = first; it != last; ++it) machine.ApplyKeyEvent(it->second);
  try {
    if (options_.DumpsAt(wait)) WriteDump(machine, intro::State(), wait, options_.outDir);
  } catch (const WriteFailure& failure) {
    StopForFailure(failure);
    return;
  }
  if (wait >= options_.until) machine.RequestStop("the show still ran after wait " + std::to_string(wait));
}

void CaptureSession::StandardOutput(std::string_view text) {
  try {
    stdout_.Write(text);
  } catch (const WriteFailure& failure) {
    StopForFailure(failure);
  }
}

}  // namespace capture
