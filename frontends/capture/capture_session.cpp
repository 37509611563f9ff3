#include "frontends/capture/capture_session.h"

#include <iostream>

#include "frontends/capture/dump_files.h"
#include "frontends/capture/recording/av_check.h"
#include "host/host_time.h"
#include "host/disk_files.h"

namespace capture {

CaptureSession::CaptureSession(const CaptureOptions& options, const std::filesystem::path& pictureFolder)
    : options_(options),
      machine_(std::make_unique<pc::Machine>(
          std::make_shared<host::DiskFiles>(pictureFolder),
          pc::MachineConfig{.startTime = options.startTime.value_or(host::HostTimeOfDay())})) {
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
    std::cerr << "boh-intro-capture: the show still ran after wait " << options_.until << "; stopped it\n";
    status = kStoppedExitStatus;
  } catch (const WriteFailure& failure) {
    Report(failure);
  } catch (const recording::RecordingError& failure) {
    Report(failure);  // a recording that cannot be written stops the show as any other file does
    recorder_.reset();
  }
  show_ = nullptr;
  try {
    if (trace_) trace_->Close();
  } catch (const WriteFailure& failure) {
    Report(failure);
  }
  trace_.reset();
  try {
    if (recorder_) recorder_->Finish();
  } catch (const recording::RecordingError& failure) {
    Report(failure);
  }
  recorder_.reset();
  for (const WriteFailure& failure : WriteEndFiles(*machine_, options_.outDir)) Report(failure);
  return writeFailed_ ? kWriteFailedExitStatus : status;
}

void CaptureSession::Report(const std::exception& failure) {
  std::cerr << "boh-intro-capture: " << failure.what() << "\n";
  writeFailed_ = true;
}

void CaptureSession::RetraceBegins(pc::Machine& machine) {
  if (recorder_) recorder_->RetraceBegins(machine.clock().Refresh(), machine.vga(), machine.dac());
}

void CaptureSession::RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) {
  const auto [first, last] = options_.keys.equal_range(wait);
  for (auto it = first; it != last; ++it) machine.ApplyKeyEvent(it->second);
  if (options_.DumpsAt(wait)) WriteDump(machine, show_->state(), wait, options_.outDir);
  if (wait >= options_.until) throw Stopped{};
}

void CaptureSession::StandardOutput(std::string_view text) { stdout_.Write(text); }

}  // namespace capture
