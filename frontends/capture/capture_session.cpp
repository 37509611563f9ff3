#include "frontends/capture/capture_session.h"

#include <iostream>

#include "frontends/capture/dump_files.h"
#include "frontends/capture/recording/av_check.h"
#include "frontends/capture/stop_signals.h"
#include "frontends/common/host_time.h"
#include "pc/disk_files.h"

namespace capture {

CaptureSession::CaptureSession(const CaptureOptions& options, const std::filesystem::path& pictureFolder)
    : options_(options),
      machine_(std::make_unique<pc::Machine>(
          pc::MachineConfig{.startTime = options.startTime.value_or(frontend::HostTimeOfDay()),
                            .files = std::make_shared<pc::DiskFiles>(pictureFolder)})) {
  machine_->SetObserver(this);
  if (options.traceFile) {
    trace_ = std::make_unique<OutputFile>(*options.traceFile);
    machine_->SetTrace([this](const pc::TraceEvent& e) { trace_->Write(pc::FormatTraceLine(e) + '\n'); });
  }
  if (options.record) recorder_ = std::make_unique<recording::Recorder>(*options.record);
}

int CaptureSession::Run() {
  int status = 0;
  intro::Show show(*machine_);
  show_ = &show;
  try {
    status = show.Run();
  } catch (const Stopped&) {
    Say("the show still ran after wait " + std::to_string(options_.until) + "; stopped it");
    status = kStoppedExitStatus;
  } catch (const Signalled&) {
  } catch (const WriteFailure& failure) {
    Report(failure);
  } catch (const recording::RecordingError& failure) {
    Report(failure);  // a recording that cannot be written stops the show as any other file does
    recorder_.reset();
  }
  show_ = nullptr;
  // Each file is finished only if no stop signal has come by then.
  if (StopSignal() != 0) return Abandon(), status;
  try {
    if (trace_) trace_->Close();
  } catch (const WriteFailure& failure) {
    Report(failure);
  }
  trace_.reset();
  if (StopSignal() != 0) return Abandon(), status;
  try {
    if (recorder_) recorder_->Finish();
  } catch (const recording::RecordingError& failure) {
    Report(failure);
  }
  recorder_.reset();
  if (StopSignal() != 0) return Abandon(), status;
  for (const WriteFailure& failure : WriteEndFiles(*machine_, options_.outDir)) Report(failure);
  return writeFailed_ ? kWriteFailedExitStatus : status;
}

void CaptureSession::Abandon() {
  Say(std::string("stopped by ") + StopSignalName(StopSignal()) + " after wait " + std::to_string(wait_) +
      "; unfinished files removed");
  trace_.reset();
  recorder_.reset();
}

void CaptureSession::Report(const std::exception& failure) {
  Say(failure.what());
  writeFailed_ = true;
}

void CaptureSession::Say(const std::string& line) {
  if (recorder_) recorder_->EndProgressLine();
  std::cerr << "boh-intro-capture: " << line << "\n";
}

void CaptureSession::RetraceBegins(pc::Machine& machine) {
  if (StopSignal() != 0) throw Signalled{};
  if (recorder_) recorder_->RetraceBegins(machine.clock().Refresh(), machine.vga(), machine.dac());
}

void CaptureSession::RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) {
  wait_ = wait;
  const auto [first, last] = options_.keys.equal_range(wait);
  for (auto it = first; it != last; ++it) machine.ApplyKeyEvent(it->second);
  if (options_.DumpsAt(wait)) WriteDump(machine, show_->state(), wait, options_.outDir);
  if (wait >= options_.until) throw Stopped{};
}

void CaptureSession::StandardOutput(std::string_view text) { stdout_.Write(text); }

}  // namespace capture
